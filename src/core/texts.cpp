#include "core/texts.h"

#include <atomic>

#include "core/catalogue.h"

namespace dravnik::core {

namespace {

std::atomic<int> g_base{kNoLanguage};

}  // namespace

void SetLanguageBase(int base) { g_base.store(base, std::memory_order_relaxed); }

int LanguageBase() { return g_base.load(std::memory_order_relaxed); }

std::string_view TextOf(int base, int n) {
    if (base == kNoLanguage) return BuiltInText(n);
    const auto language = LanguageOfBase(base);
    return language ? CatalogueText(*language, n) : std::string_view();
}

std::string Text(int n) { return std::string(TextOf(LanguageBase(), n)); }

std::string_view BuiltInText(int n) { return CatalogueText(Language::Russian, n); }

bool HelpInRussian(int base) { return base == kNoLanguage || base == kRussian; }

bool HelpInRussian() { return HelpInRussian(LanguageBase()); }

}  // namespace dravnik::core
