// One parenthesised group of a server message: its leading word (type) and the rest after one
// blank (message). Also the scanning rules the parser uses on views of the message text, so that
// the per-cycle path splits groups without copying them. Never fails on malformed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class SExpression {
 public:
  // The group's content is the text between the first "(" and the last ")" (the whole text when
  // either is missing); type is the content up to its first blank, message the rest after it.
  explicit SExpression(const std::string& text);
  SExpression(const std::string& type, const std::string& message);

  std::string getType() const { return type; }
  std::string getMessage() const { return message; }
  void setType(const std::string& t) { type = t; }
  void setMessage(const std::string& m) { message = m; }

  // The same split on a view of the text.
  static void split(std::string_view text, std::string_view& type, std::string_view& message);

  // Calls visit(group) for every complete top-level group of text, in text order, each group
  // from its "(" to its matching ")". A ")" without an open group is ignored; text outside groups
  // is skipped; a group still open at the end is dropped.
  template <typename Visit>
  static void forEachGroup(std::string_view text, Visit&& visit) {
    std::size_t depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '(') {
        if (depth == 0) start = i;
        ++depth;
      } else if (c == ')' && depth > 0) {
        --depth;
        if (depth == 0) visit(text.substr(start, i - start + 1));
      }
    }
  }

 private:
  std::string type;
  std::string message;
};
