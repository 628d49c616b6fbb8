// Script files of the tabs: loading, saving, clearing, the procedures file
// of slot 99 and the script template.
#include "core/codepage.h"
#include "core/script_text.h"
#include "core/text.h"
#include "core/texts.h"
#include "ui/app_info.h"
#include "ui/script_files.h"
#include "ui/script_tabs.h"

namespace dravnik::ui {

// Loads a script file into the shown slot and reports whether it was read. The path is made
// absolute against the program folder. The editor is emptied before reading, so a failed read
// leaves an empty editor and an error box while the slot keeps its old lines. A running slot keeps
// its lines and delay, and only the editor, the file name and the delay field change. With
// restoring set, the reopen list is left alone.
bool ScriptTabs::LoadIntoCurrent(const std::string& file, bool restoring) {
    const int slot = CurrentSlot();
    auto s = Script(slot);
    if (!s) return false;
    const std::string path = AbsoluteScriptPath(file, options_.programFolder);
    view_.ShowScriptPage();
    view_.SetEditorLines({});
    const std::optional<std::string> data = files_.ReadAll(path);
    if (!data) {
        view_.ShowError(core::Text(tabtext::kCantLoadScript) + "\r" + core::Cp1251ToUtf8(path), kErrorTitle);
        return false;
    }
    std::vector<std::string> lines = ScriptFileLines(*data);
    view_.SetEditorLines(lines);
    view_.SetGauge(static_cast<int>(lines.size()), 0);
    // Both the editor flag and ui_[slot].modified are cleared, so SaveModifiedAtExit will not
    // write back a file that was only just loaded.
    view_.SetEditorModified(false);
    // A stopped slot holds the loaded text at once (start_script and
    // "get scripts" see it without a visit to another tab).
    if (!s->IsRunning()) s->SetLines(std::move(lines));
    s->SetScriptFileName(RelativeToProgram(path, options_.programFolder));
    ui_[slot].modified = false;
    if (!restoring) {
        AddToReopenList(options_.reopenList, path, options_.programFolder);
        view_.ReopenListChanged();
    }
    // DelayFromFileName is given the path and newScriptDelay. Its result fills the field, and it
    // is stored only in a stopped slot.
    const std::string delay = DelayFromFileName(path, options_.newScriptDelay);
    view_.SetDelayField(delay);
    if (!s->IsRunning()) s->SetLineDelay(delay);
    // Slot 99 holds procedures and has no hotkey row, here or in SaveAs and Clear.
    if (slot != core::ScriptEngine::kProceduresSlot) view_.HotkeyRowFile(slot, FileNameOnly(path));
    return true;
}

void ScriptTabs::Open() {
    const std::optional<std::string> file = view_.AskOpenName(core::Text(tabtext::kLoadScriptTitle));
    if (file) LoadIntoCurrent(*file);
}

// Each file after the first goes into the next tab to the right of the shown one, skipping slot
// 99. Past the last tab a new one is added, and loading ends when Add fails. A failed load does
// not end the loop. With tabs 0, 99 and 2 and tab 0 shown, three files go to 0, then to 2 with 99
// skipped, then to a new tab.
void ScriptTabs::OpenFiles(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            // A script never goes into the file of procedures.
            int next = current_ + 1;
            while (next < static_cast<int>(slots_.size()) &&
                   slots_[static_cast<std::size_t>(next)] == core::ScriptEngine::kProceduresSlot)
                ++next;
            if (next < static_cast<int>(slots_.size())) {
                gateOpen_ = true;
                Select(next);
            } else if (Add() < 0) {
                return;  // every number is taken
            }
        }
        LoadIntoCurrent(files[i]);
    }
}

// Writes the tab at index as CRLF-terminated lines and returns whether the write succeeded. The
// shown tab is taken from the editor, so unsaved edits go out. Any other tab is taken from its
// script's stored lines, and a tab with neither writes an empty file. The lines "a" and "b" give
// "a\r\nb\r\n". With quiet set, a failure returns false without a message box.
bool ScriptTabs::WriteSlot(int index, const std::string& file, bool quiet) {
    const int slot = slots_[static_cast<std::size_t>(index)];
    std::vector<std::string> lines;
    if (index == current_) {
        lines = view_.EditorLines();
    } else if (auto s = Script(slot)) {
        if (const auto text = s->Lines()) lines = text->RawLines();
    }
    std::string data;
    for (const std::string& line : lines) {
        data += line;
        data += "\r\n";
    }
    if (files_.WriteAll(file, data, false)) return true;
    if (quiet) return false;
    // Not written: the user must not believe the script is safe.
    view_.ShowError(std::string(kCantSaveScript) + "\r" + core::Cp1251ToUtf8(file), kErrorTitle);
    return false;
}

// Saves the tab at index, the shown one by default, under its stored name. An unnamed tab goes to
// SaveAs. The path enters the reopen list before the write, so it is listed even when writing
// fails. An out-of-range index or a tab without a script returns false.
bool ScriptTabs::Save(std::optional<int> index) {
    const int i = index.value_or(current_);
    if (i < 0 || i >= static_cast<int>(slots_.size())) return false;
    auto s = Script(slots_[static_cast<std::size_t>(i)]);
    if (!s) return false;
    const std::string name = s->ScriptFileName();
    if (name.empty()) return SaveAs(i);
    const std::string path = AbsoluteScriptPath(name, options_.programFolder);
    AddToReopenList(options_.reopenList, path, options_.programFolder);
    view_.ReopenListChanged();
    return WriteSlot(i, path);
}

// A cancelled dialog returns false with the stored name unchanged. Otherwise the name is stored
// relative to the program folder before the tab is written.
bool ScriptTabs::SaveAs(std::optional<int> index) {
    const int i = index.value_or(current_);
    if (i < 0 || i >= static_cast<int>(slots_.size())) return false;
    const int slot = slots_[static_cast<std::size_t>(i)];
    auto s = Script(slot);
    if (!s) return false;
    std::string proposed = s->ScriptFileName();
    if (proposed.size() > 8 && core::EqualsNoCase(std::string_view(proposed).substr(0, 8), "Scripts\\"))
        proposed.erase(0, 8);
    const std::optional<std::string> chosen = view_.AskSaveName(proposed);
    if (!chosen) return false;
    s->SetScriptFileName(RelativeToProgram(*chosen, options_.programFolder));
    AddToReopenList(options_.reopenList, *chosen, options_.programFolder);
    view_.ReopenListChanged();
    if (slot != core::ScriptEngine::kProceduresSlot) view_.HotkeyRowFile(slot, FileNameOnly(*chosen));
    return WriteSlot(i, AbsoluteScriptPath(*chosen, options_.programFolder));
}

// Empties a tab after a yes to the question. The script loses its lines and file name, and the
// editor is cleared only when the tab is shown. A tab already empty, or an unshown one whose
// script has no lines, returns without asking.
void ScriptTabs::Clear(std::optional<int> index) {
    const int i = index.value_or(current_);
    if (i < 0 || i >= static_cast<int>(slots_.size())) return;
    const int slot = slots_[static_cast<std::size_t>(i)];
    auto s = Script(slot);
    if (!s) return;
    bool empty = true;
    if (i == current_) {
        empty = view_.EditorLines().empty();
    } else if (const auto text = s->Lines()) {
        empty = text->RawLines().empty();
    }
    if (empty) return;
    if (!view_.Confirm(core::Text(tabtext::kClearQuestion))) return;
    if (i == current_) {
        view_.SetEditorLines({});
        view_.SetGauge(0, 0);
    }
    s->SetLines(std::vector<std::string>{});
    s->SetScriptFileName("");
    if (slot != core::ScriptEngine::kProceduresSlot) view_.HotkeyRowFile(slot, "");
}

// Shows slot 99 and loads a procedures file into it. A missing slot is made with delay "100" and
// appended as the last tab, and one already shown goes through Leave and Enter again. A given file
// counts as a restore, so it skips both the dialog and the reopen list. With no file the user is
// asked, and a cancel leaves the tab shown.
void ScriptTabs::OpenProcedures(std::optional<std::string> file) {
    constexpr int kSlot = core::ScriptEngine::kProceduresSlot;
    int index = IndexOf(kSlot);
    if (index < 0) {
        // Leave runs while current_ still names the old tab, and Enter runs once it names the new
        // one.
        Leave();
        NewSlot(kSlot, "100");
        slots_.push_back(kSlot);
        current_ = static_cast<int>(slots_.size()) - 1;
        Enter();
    } else if (index != current_) {
        gateOpen_ = true;
        Select(index);
    } else {
        Leave();
        Enter();
    }
    view_.TabsChanged();
    const bool restoring = file.has_value();
    if (!file) file = view_.AskOpenName(core::Text(tabtext::kLoadProceduresTitle));
    if (file) LoadIntoCurrent(*file, restoring);
}

void ScriptTabs::SaveTemplate() { options_.scriptTemplate = view_.EditorLines(); }

// Loads file into the tab whose number reads exactly as slotText, adding a tab when none does. An
// unreadable number or a failed Add returns false. The match is on text, so "07" does not find tab
// 7 and goes to ToInt and Add instead.
bool ScriptTabs::LoadFromScript(const std::string& slotText, const std::string& file) {
    int index = -1;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (std::to_string(slots_[i]) == slotText) index = static_cast<int>(i);
    if (index < 0) {
        const auto number = core::ToInt(slotText);
        if (!number) return false;
        if (Add(*number) < 0) return false;
    } else if (index != current_) {
        gateOpen_ = true;
        Select(index);
    }
    LoadIntoCurrent(file);
    auto s = Script(CurrentSlot());
    if (!s) return false;
    // The script that reloaded itself runs on with the new lines.
    if (s->IsRunning()) s->SetLines(view_.EditorLines());
    ShowRunState();
    s->SetDisplayed(true);
    return true;
}

// Uses find so that a lookup never adds an entry to ui_. A slot without an entry counts as
// unmodified.
bool ScriptTabs::SlotModified(int slot) const {
    const auto it = ui_.find(slot);
    return it != ui_.end() && it->second.modified;
}

// Leaves the shown tab, then walks a copy of slots_. With saveScripts set, each modified tab is
// selected, so WriteSlot takes its lines from the editor, and then written. A named file is first
// renamed to .bak after any older .bak is deleted. An unnamed one gets Scripts\autosaved_<script
// name>.txt under the program folder. Every script is asked to stop, saved or not.
void ScriptTabs::SaveModifiedAtExit(bool saveScripts) {
    Leave();
    for (int slot : std::vector<int>(slots_)) {
        auto s = Script(slot);
        if (!s) continue;
        if (saveScripts && SlotModified(slot)) {
            gateOpen_ = true;
            Select(IndexOf(slot));
            const std::string name = s->ScriptFileName();
            std::string path;
            if (!name.empty()) {
                path = AbsoluteScriptPath(name, options_.programFolder);
                files_.Delete(path + ".bak");
                files_.Rename(path, path + ".bak");
            } else {
                files_.CreateFolders(options_.programFolder + "Scripts");
                s->SetScriptFileName("Scripts\\autosaved_" + s->ScriptName() + ".txt");
                path = AbsoluteScriptPath(s->ScriptFileName(), options_.programFolder);
            }
            AddToReopenList(options_.reopenList, path, options_.programFolder);
            view_.ReopenListChanged();
            WriteSlot(current_, path, true);  // failures are left alone here
        }
        s->RequestStop();
    }
}

}  // namespace dravnik::ui
