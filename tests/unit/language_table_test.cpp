// The interface text table and the Language menu: the texts every control
// gets and in which order, the rules of the joined and special entries, the
// seven language items, and that every text the program uses exists in all
// six languages.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/texts.h"
#include "ui/command_menu.h"
#include "ui/command_table.h"
#include "ui/commands_language.h"
#include "ui/language_table.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {
namespace {

using core::Language;

// ---- the table ------------------------------------------------------------

std::vector<const TextRow*> RowsOf(std::string_view name) {
    std::vector<const TextRow*> rows;
    for (const TextRow& r : InterfaceTexts())
        if (r.name == name) rows.push_back(&r);
    return rows;
}

std::size_t IndexOf(std::string_view name, int text) {
    const auto rows = InterfaceTexts();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name && rows[i].text == text) return i;
    return rows.size();
}

TEST(InterfaceTextTable, EveryEntryInTheOrderTheTextsAreWritten) {
    const auto rows = InterfaceTexts();
    ASSERT_EQ(rows.size(), 305u);
    EXPECT_EQ(rows.front().name, "gbAnimalControl");
    EXPECT_EQ(rows.front().text, 1);
    // Ranges of texts go to their controls one by one, in order.
    EXPECT_EQ(IndexOf("btS2", 9), IndexOf("btS1", 8) + 1);
    EXPECT_EQ(IndexOf("btS3", 10), IndexOf("btS1", 8) + 2);
    // Several controls with one text: each gets it.
    for (const char* ec : {"ec0", "ec1", "ec2", "ec3", "ec4", "ec5"}) {
        ASSERT_EQ(RowsOf(ec).size(), 1u) << ec;
        EXPECT_EQ(RowsOf(ec)[0]->text, 350);
        EXPECT_EQ(RowsOf(ec)[0]->target, TextTarget::Hint);
    }
    EXPECT_EQ(RowsOf("nxxx")[0]->text, 171);
    EXPECT_EQ(RowsOf("miSpeed")[0]->text, 171);
    // Written twice: to the hotkey boxes and to the client option boxes.
    EXPECT_EQ(RowsOf("cbhkTransp").size(), 2u);
    EXPECT_EQ(RowsOf("cbTrans")[0]->text, 198);
    EXPECT_LT(IndexOf("cbhkTransp", 198), IndexOf("cbTrans", 198));
    EXPECT_EQ(RowsOf("miTabClear")[0]->text, 300);
    EXPECT_EQ(RowsOf("miClesrLO")[0]->text, 300);
    EXPECT_EQ(RowsOf("N8")[0]->text, 184);
    EXPECT_EQ(RowsOf("miOptions")[0]->text, 184);
    // Several texts for one control: caption and hint.
    EXPECT_EQ(RowsOf("cbDate").size(), 2u);
    EXPECT_EQ(RowsOf("cbDate")[0]->target, TextTarget::Hint);
    EXPECT_EQ(RowsOf("cbDate")[1]->target, TextTarget::Caption);
    EXPECT_EQ(RowsOf("gbGM")[0]->text, 67);
    EXPECT_EQ(RowsOf("tsScript")[0]->text, 34);
}

TEST(InterfaceTextTable, SpecialEntries) {
    // The click-type list: one run of four items, which replaces the list.
    const auto items = RowsOf("cb0");
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->target, TextTarget::ListItem);
        EXPECT_EQ(items[i]->text, 316 + static_cast<int>(i));
        EXPECT_EQ(IndexOf("cb0", 316 + static_cast<int>(i)), IndexOf("cb0", 316) + i) << "one run";
    }
    const auto joined = RowsOf("miShowRuningScriptOnTaskbar");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0]->target, TextTarget::JoinedCaption);
    EXPECT_EQ(joined[0]->text, 188);
    EXPECT_EQ(joined[0]->extra, 493);
    EXPECT_EQ(RowsOf("lmRepeatC")[0]->target, TextTarget::UnitCaption);
    EXPECT_EQ(RowsOf("lmRepeatC")[0]->text, 179);
    const auto cells = RowsOf("sgVar");
    ASSERT_EQ(cells.size(), 3u);  // the hint and the two header cells
    EXPECT_EQ(cells[1]->target, TextTarget::HeaderCell);
    EXPECT_EQ(cells[1]->text, 409);
    EXPECT_EQ(cells[1]->extra, 0);
    EXPECT_EQ(cells[2]->text, 410);
    EXPECT_EQ(cells[2]->extra, 1);
    EXPECT_EQ(RowsOf("odLoad")[0]->target, TextTarget::Filter);
    EXPECT_EQ(RowsOf("sdSave")[0]->text, 160);
    EXPECT_EQ(RowsOf("mnCom")[0]->target, TextTarget::CommandMenu);
    EXPECT_EQ(InterfaceTexts().back().name, kClientPriorityName);
    EXPECT_EQ(InterfaceTexts().back().target, TextTarget::PriorityHint);
}

// After applying English: as the English wording has it.
TEST(InterfaceTextTable, EnglishCaptions) {
    const std::pair<const char*, const char*> samples[] = {
        {"gbAnimalControl", "Animals && Vendors control"}, {"cbSOT", "Dravnik"},
        {"cbhkDnkUO", "Switches between Dravnik and UO window"}, {"miReOpen", "Reopen ..."},
        {"N23", "On startup, turn on windows... "},          {"sbMfHS", "Show\\hide main form"},
    };
    for (const auto& [name, english] : samples) {
        const auto rows = RowsOf(name);
        ASSERT_FALSE(rows.empty()) << name;
        bool found = false;
        for (const TextRow* r : rows) found = found || core::CatalogueText(Language::English, r->text) == english;
        EXPECT_TRUE(found) << name;
    }
}

TEST(InterfaceTextTable, UnitLabelDropsTheOneAndItsBlankOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 раз", "раз"}, {"1 Mal", "Mal"}, {"1 vez", "vez"}, {"Once", "Once"}, {"Uma", "Uma"}, {"1", "1"}, {"", ""},
    };
    for (const auto& [text, label] : cases) EXPECT_EQ(UnitLabel(text), label) << text;
    for (const Language l : core::kLanguages)
        EXPECT_FALSE(UnitLabel(core::CatalogueText(l, 179)).empty()) << core::LanguageCode(l);
    EXPECT_EQ(UnitLabel(core::CatalogueText(Language::German, 179)), "Mal");
}

TEST(InterfaceTextTable, ClientPriorityHintInTheLanguageInForce) {
    core::SetLanguageBase(core::kEnglish);
    EXPECT_EQ(ClientPriorityHint(1), "New started clients priority class (below normal)");
    EXPECT_EQ(ClientPriorityHint(2), "New started clients priority class (normal)");
    EXPECT_EQ(ClientPriorityHint(3), "New started clients priority class (above normal)");
    core::SetLanguageBase(core::kGerman);
    EXPECT_EQ(ClientPriorityHint(3), "Priorität neu gestarteter Clients (höher als normal)");
    core::SetLanguageBase(core::kNoLanguage);
    EXPECT_EQ(ClientPriorityHint(2), "Приоритет новых запущенных клиентов (обычный)");
}

// ---- every text the program uses, in every language ------------------------

// Numbers in the sources: Text(n) and TextOf(base, n) with a literal n.
std::set<int> NumbersInSources() {
    std::set<int> numbers;
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const auto& e : std::filesystem::recursive_directory_iterator(DRAVNIK_SOURCE_DIR)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::string call : {"Text(", "TextOf("}) {
            for (std::size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + 1)) {
                if (at > 0 && isName(s[at - 1])) continue;  // CatalogueText(, SetText( ...
                std::size_t i = at + call.size();
                if (call == "TextOf(") i = s.find(',', i) + 1;
                while (i < s.size() && s[i] == ' ') ++i;
                const std::size_t digits = i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                if (i > digits && i < s.size() && s[i] == ')') numbers.insert(std::stoi(s.substr(digits, i - digits)));
            }
        }
    }
    return numbers;
}

void CommandMenuNumbers(const std::vector<CommandItem>& items, std::set<int>& numbers) {
    for (const CommandItem& item : items) {
        if (item.text) numbers.insert(item.text);
        CommandMenuNumbers(item.items, numbers);
    }
}

// The messages, titles and filters of the message sites.
constexpr int kMessageTexts[] = {
    100, 214, 474, 433, 382, 320, 423, 437, 330, 331, 332, 333, 360, 361, 362, 363, 337, 400, 401, 402, 403,
    404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 418, 419, 420, 421, 431, 422, 424, 425,
    428, 429, 430, 432, 434, 435, 436, 438, 439, 440, 441, 442, 460, 462, 444, 445, 446, 447, 489, 448, 449,
    450, 451, 452, 453, 454, 455, 456, 475, 457, 458, 459, 461, 465, 466, 467, 468, 470, 472, 473, 476, 477,
    478, 479,
};

TEST(InterfaceTextTable, EveryTextTheProgramUsesExistsInEveryLanguage) {
    std::set<int> used(std::begin(kMessageTexts), std::end(kMessageTexts));
    for (const TextRow& r : InterfaceTexts()) {
        used.insert(r.text);
        if (r.target == TextTarget::JoinedCaption) used.insert(r.extra);
    }
    for (int n = 330; n <= 333; ++n) used.insert(n);
    CommandMenuNumbers(CommandMenu().Items(), used);
    const std::set<int> inSources = NumbersInSources();
    EXPECT_GT(inSources.size(), 20u) << "the source scan finds the message sites";
    used.insert(inSources.begin(), inSources.end());
    for (const int n : used) {
        ASSERT_GE(n, core::kFirstTextNumber);
        ASSERT_LE(n, core::kLastTextNumber);
        const std::string* english = core::FindCatalogueText(Language::English, n);
        ASSERT_NE(english, nullptr) << "text " << n << " is used but has no English text";
        EXPECT_FALSE(english->empty()) << n;
        for (const Language l : core::kLanguages) {
            const std::string* text = core::FindCatalogueText(l, n);
            EXPECT_TRUE(text && !text->empty()) << core::LanguageCode(l) << ".txt lacks text " << n;
        }
    }
}

// ---- the Language menu -------------------------------------------------------

TEST(LanguageMenu, SevenItemsWithTheirTagsBasesAndStoredValues) {
    struct Expected {
        LanguageItem item;
        const char* name;
        const char* caption;
        int tag, base, value;
    };
    const Expected expected[] = {
        {LanguageItem::Default, "miLangDefault", "Default", 0, 0, 1},
        {LanguageItem::Russian, "miLangRus", "Russian", 25, 2000, 2},
        {LanguageItem::English, "miLangEng", "English", 9, 1000, 4},
        {LanguageItem::Portuguese, "miLangPor", "Portuguese", 22, 3000, 8},
        {LanguageItem::Belarusian, "miLangBy", "Belarus", 35, 4000, 16},
        {LanguageItem::Ukrainian, "miLangUkr", "Ukrainian", 34, 7000, 32},
        {LanguageItem::German, "miLangGer", "German", 7, 5000, 64},
    };
    const auto items = LanguageMenuItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(items[i].item, e.item);
        EXPECT_EQ(items[i].name, e.name);
        EXPECT_EQ(items[i].caption, e.caption);
        EXPECT_EQ(items[i].tag, e.tag);
        EXPECT_EQ(items[i].base, e.base);
        EXPECT_EQ(LanguageValue(e.item), e.value);
        // The value written for the item brings it back at the next start.
        EXPECT_EQ(StartupLanguage(e.value, 9), e.item) << e.name;
        // Every language but none has a catalogue at its base.
        EXPECT_EQ(core::LanguageOfBase(e.base).has_value(), e.base != 0) << e.name;
    }
}

class LanguageChoices final : public LanguageCommandActions {
public:
    void ChooseLanguage(LanguageItem item) override { chosen.push_back(item); }
    std::vector<LanguageItem> chosen;
};

TEST(LanguageMenu, ChoosingAnItemTicksItAloneAndStoresItsValue) {
    CommandTable table;
    LanguageChoices choices;
    RegisterLanguageCommands(table, choices);
    EXPECT_TRUE(table.Conflicts().empty());
    const MenuEntry* menu = table.FindMenu(kLanguageMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->place.menu, menu::kSettings);
    EXPECT_EQ(menu->caption, "Language");
    const auto items = table.ItemsOf(kLanguageMenu);
    ASSERT_EQ(items.size(), 7u);
    Settings settings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Command& c = *items[i].command;
        EXPECT_EQ(c.id, cmd::kLanguageFirst + static_cast<int>(i));
        EXPECT_EQ(c.name, LanguageMenuItems()[i].name);
        EXPECT_TRUE(c.radio);
        ASSERT_TRUE(table.Run(c.id, settings, CommandState{settings}));
        EXPECT_EQ(settings.dravnik.language, LanguageValue(LanguageMenuItems()[i].item));
        for (std::size_t k = 0; k < items.size(); ++k)
            EXPECT_EQ(CommandTable::Checked(*items[k].command, CommandState{settings}), k == i) << c.name;
    }
    EXPECT_EQ(choices.chosen.size(), 7u);
    EXPECT_EQ(choices.chosen[4], LanguageItem::Belarusian);
}

}  // namespace
}  // namespace dravnik::ui
