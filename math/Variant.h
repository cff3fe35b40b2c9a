// The one switch between the two programs built from these sources: true in the variant
// program (compiled with SOCCER_AGENT_VARIANT), false in the main one. Read by the functions
// whose behaviour differs and by the tests' expected values; the preprocessor is used only
// where a declaration differs.
#pragma once

#ifdef SOCCER_AGENT_VARIANT
inline constexpr bool kVariant = true;
#else
inline constexpr bool kVariant = false;
#endif
