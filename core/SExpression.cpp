/*
 * Cuts a group into its first word and the rest, working on views that borrow the caller's text;
 * the constructor copies them into its own strings. "(time 12.3)" gives "time" and "12.3".
 */
#include "SExpression.h"

SExpression::SExpression(const std::string& text) {
  std::string_view t;
  std::string_view m;
  split(text, t, m);
  type.assign(t.data(), t.size());
  message.assign(m.data(), m.size());
}

SExpression::SExpression(const std::string& type, const std::string& message)
    : type(type), message(message) {}

void SExpression::split(std::string_view text, std::string_view& type, std::string_view& message) {
  std::string_view content = text;
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open != std::string_view::npos && close != std::string_view::npos) {
    // With the last ")" before the first "(", as in ")(", the content is empty.
    content = close > open ? text.substr(open + 1, close - open - 1) : std::string_view();
  }
  const std::size_t blank = content.find(' ');
  if (blank == std::string_view::npos) {
    type = content;
    message = std::string_view();
  } else {
    type = content.substr(0, blank);
    message = content.substr(blank + 1);
  }
}
