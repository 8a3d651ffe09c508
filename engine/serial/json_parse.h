// Bounded, linear-time parsing of JSON text from files the game did not write itself.
//
// Every JSON document the game reads (levels, the catalogue, configuration, saves, input scripts,
// preferences) goes through ParseJsonAs. It builds the document in one streaming pass, without recursion
// and in time linear in the text (the order-keeping object is filled without a key search per member),
// and refuses text nested deeper than MaxJsonDepth before anything else walks the document: copying,
// printing and reading a document all recurse once per level of nesting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/serial/serial_error.h"

namespace engine::serial {

// Arrays and objects inside one another; the game's own files nest fewer than ten deep.
inline constexpr std::size_t MaxJsonDepth = 64;

// Parses text into a document of type J (nlohmann::json or nlohmann::ordered_json), naming ctx.Source() in
// every error: empty text, invalid JSON (with line and column; echoed input is cut short) and text nested
// deeper than MaxJsonDepth are SerialErrors. A key repeated within one object keeps its last value and is
// reported once per document as a warning in ctx.
template <class J>
J ParseJsonAs(std::string_view text, SerialContext& ctx);

// The same for callers that report failures as text: false with the error ("source: reason") instead of a
// throw; warnings are dropped.
template <class J>
bool TryParseJsonAs(std::string_view text, const std::string& source, J& out, std::string& error);

}  // namespace engine::serial
