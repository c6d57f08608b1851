#pragma once
// Text helpers of the chat log: lines typed by players are shown as typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace chat_text {

// At most `max_chars` code points of UTF-8 text, cut before a code point's first byte.
std::string Cut(std::string_view text, size_t max_chars);

// The text with every '<' followed by an invisible word joiner, so that the rich-text renderer
// shows tags as typed instead of applying them.
std::string EscapeMarkup(std::string_view text);

// The chat line of a sender: the name in blue, then the text, both escaped and cut.
std::string ChatLine(std::string_view name, std::string_view text, size_t max_chars);

}  // namespace chat_text
