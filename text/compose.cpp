/*
 * Wraps a run in direction marks for Arabic only; an empty run stays empty, without marks.
 */
#include "text/compose.h"

namespace text_table {
namespace {

constexpr std::string_view kLeftToRightIsolate = "\u2066";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

}  // namespace

bool RightToLeft(int language) {
  return language == kArabic;
}

std::string Isolate(std::string_view run, int language) {
  if (!RightToLeft(language) || run.empty()) return std::string(run);
  std::string out;
  // Each mark takes three bytes in UTF-8, so "+20" grows to nine.
  out.reserve(run.size() + kLeftToRightIsolate.size() + kPopDirectionalIsolate.size());
  out.append(kLeftToRightIsolate).append(run).append(kPopDirectionalIsolate);
  return out;
}

}  // namespace text_table
