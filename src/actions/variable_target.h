// Variable references as statements name their targets: "#name", "$name"
// or "%name", optionally with a slot suffix (".3", ".#n", ".$s") that
// reaches another script's variables.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/statements.h"
#include "core/variables.h"

namespace dravnik::actions {

struct VariableTarget {
    std::string word;        // as written, without a part from "("
    char sigil = '\0';       // '#', '$', '%' or '\0' for a bare word
    std::string name;        // lower-case, without sigil and slot suffix
    std::string designator;  // the slot suffix, without its "."
    bool hasSuffix = false;
};

// Splits a target word. A word without a sigil keeps its whole text (less
// a suffix) as the name, so reserved words can be looked up by it.
VariableTarget ParseTarget(std::string_view word);

// Whether a word is a reference with one of the sigils and a name.
bool IsReference(std::string_view word, std::string_view sigils = "#$");

// The store a target lives in: this script's, or that of the suffix's slot
// (kept alive by `keep`); null when the suffix names no script.
core::VariableStore* StoreFor(core::Exec& x, const VariableTarget& t, std::shared_ptr<core::TScanThread>& keep);

// Stores a value in a "#" or "$" reference (found or created). A numeric
// variable takes an integer text's low 32 bits, so "4294967295" stores -1;
// any other text raises a conversion error. False when the word is no such
// reference or its suffix names no script.
bool AssignReference(core::Exec& x, std::string_view word, std::string_view value);
bool AssignReference(core::Exec& x, std::string_view word, std::int64_t value);

// The low 32 bits of an integer text, as a numeric variable keeps it.
std::optional<std::int32_t> LowBits(std::string_view text);

}  // namespace dravnik::actions
