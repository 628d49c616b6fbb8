#include "actions/variable_target.h"

#include "core/errors.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"

namespace dravnik::actions {

VariableTarget ParseTarget(std::string_view word) {
    VariableTarget t;
    if (const std::size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
    t.word = std::string(word);
    std::string_view body = word;
    if (word.size() > 1 && (word[0] == '#' || word[0] == '$' || word[0] == '%')) {
        t.sigil = word[0];
        body.remove_prefix(1);
    }
    if (const std::size_t dot = body.find('.'); dot != std::string_view::npos) {
        t.designator = std::string(body.substr(dot + 1));
        t.hasSuffix = true;
        body = body.substr(0, dot);
    }
    t.name = core::Lower(body);
    return t;
}

bool IsReference(std::string_view word, std::string_view sigils) {
    return word.size() >= 2 && sigils.find(word[0]) != std::string_view::npos;
}

core::VariableStore* StoreFor(core::Exec& x, const VariableTarget& t, std::shared_ptr<core::TScanThread>& keep) {
    if (!t.hasSuffix) return &x.script.Vars();
    const int slot = core::ResolveSlotDesignator(x.script, t.designator);
    keep = slot >= 0 ? x.script.Engine().Script(slot) : nullptr;
    return keep ? &keep->Vars() : nullptr;
}

std::optional<std::int32_t> LowBits(std::string_view text) {
    const auto v = core::ToInt64(text);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

bool AssignReference(core::Exec& x, std::string_view word, std::string_view value) {
    if (!IsReference(word)) return false;
    const VariableTarget t = ParseTarget(word);
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) return false;
    if (t.sigil == '$') {
        store->SetString(t.name, value);
        return true;
    }
    const auto v = LowBits(value);
    if (!v) throw core::ConvertError(std::string(value));
    store->SetNumeric(t.name, *v);
    return true;
}

bool AssignReference(core::Exec& x, std::string_view word, std::int64_t value) {
    return AssignReference(x, word, std::to_string(value));
}

}  // namespace dravnik::actions
