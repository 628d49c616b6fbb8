#include "core/texts.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "core/codepage.h"

namespace dravnik::core {

namespace {

// Written in UTF-8 here and converted to code page 1251 once, on first use.
struct Entry {
    int n;
    const char* text;
};

// Built-in texts: what a message site shows while no language is applied.
constexpr Entry kBuiltInTexts[] = {
    {100, "Текущее значение переменной"},
    {337, "): Не могу определить операцию"},
    {382, "Пример плагина"},
    {409, "Имя"},
    {410, "Значение"},
    {411, "Не могу найти рабочее окно"},
    {418, "Не могу загрузить скрипт"},
    {419, "Загрузить скрипт..."},
    {420, "Сохранить скрипт как..."},
    {421, "Очистить этот скрипт?"},
    {425, "Неправильно указана задержка между строк."},
    {428, "Сохранить макрос как..."},
    {429, "Загрузить макрос..."},
    {431, "Загрузить файл процедур..."},
    {438, "Ошибка выполнения скрипта. Не могу найти рабочее окно."},
    {440, "Не могу найти конец цикла: \"End_While\", проверьте скрипт"},
    {441, "Не могу найти начало цикла: \"While\", проверьте скрипт"},
    {442, "): Не могу определить имя переменной"},
    {444, "Конец процедуры "},
    {445, " не найден в текущем скрипте."},
    {446, " не найден в файле процедур."},
    {447, " не найден"},
    {448, "Injection v309.05+ не найден."},
    {449, "Не могу найти конец цикла, проверьте скрипт"},
    {450, "Нечего прерывать, проверьте скрипт"},
    {453, "Не могу найти конец условия: \"End_IF\", проверьте скрипт"},
    {454, "Метка '"},
    {455, "' не найдена, проверьте скрипт"},
    {456, "Ошибка чтения параметров чара"},
    {457, "Запись с номером ("},
    {458, ") не найдена"},
    {459, "Ошибка интерпретации скрипта (for)."},
    {460, "): Немогу определить имя переменной"},
    {461, "Не могу найти конец цикла: \"End_for\", проверьте скрипт"},
    {462, "): Немогу найти имя переменной for"},
    {465, "Не могу найти открывающую скобку."},
    {466, "Ошибка интерпретации скрипта (repeat)."},
    {467, "Не могу найти конец цикла: \"End_Repeat\", проверьте скрипт"},
    {468, "Ошибка интерпретации скрипта (end_repeat)."},
    {473, "Системная ошибка: скрипт не создан."},
    {475, "Ошибка чтения памяти"},
    {476, "Клиент скорее мертв, чем жив..."},
    {477, "Клиент мертв..."},
    {478, "Неопознанная команда: "},
    {479, "): Ошибка! Проверьте правильность скрипта! "},
    {489, "Процедура"},
};

constexpr Entry kEnglishTexts[] = {
    {100, "Current variable value"},
    {214, "House Control"},
    {320, "Script language manual"},
    {330, "below normal"},
    {331, "above normal"},
    {332, "normal"},
    {333, "New started clients priority class"},
    {337, "): Can't define operation"},
    {360, "low"},
    {361, "normal"},
    {362, "high"},
    {363, "max"},
    {382, "Plugin Sample"},
    {400, "Enter UO path and press Reload"},
    {401, "File "},
    {402, " not found in "},
    {403, "Address"},
    {404, "Port"},
    {405, "Description"},
    {406, "Enter UO path and press Reload"},
    {407, "Can't save changes into file "},
    {408, "Error in command line parameters ("},
    {409, "Name"},
    {410, "Value"},
    {411, "Can't find work window"},
    {412, "Can't find work window, try to point it manually.\nSet mouse pointer under window and press "},
    {413, "Select click type"},
    {414, "Set key"},
    {415, "Set correct interval (in milliseconds)"},
    {416, "Error in a define key"},
    {418, "Can't load script"},
    {419, "Load script..."},
    {420, "Save script as..."},
    {421, "Do you want to clear this script?"},
    {422, "Set! For other window: (Ctrl+B)"},
    {423, "Help"},
    {424, "Error in GM Page definition"},
    {425, "Wrong delay specified between lines"},
    {428, "Save macros as..."},
    {429, "Load macros..."},
    {430, "Too much strings..."},
    {431, "Load procedures file..."},
    {432, "Can't define a form type."},
    {433, "Char parameters"},
    {434, "Table files (*.tbl)|*.tbl|All files (*.*)|*.*"},
    {435, "Load table..."},
    {436, "Save table as..."},
    {437, " About Dravnik"},
    {438, "Error in script execution. Can't find work window."},
    {439, "Default language selected.\nPlease, restart application."},
    {440, "Can't find end of While 'End_While', check the script"},
    {441, "Can't find begin of While 'While', check the script"},
    {442, "): Can't define variable name"},
    {444, "End of procedure "},
    {445, " not found in script"},
    {446, " not found in procedures file"},
    {447, " not found"},
    {448, "Injection v309.05+ not found"},
    {449, "Can't find end of condition, check the script"},
    {450, "Nothing to break, check the script"},
    {451, "Error loading HotKeys"},
    {452, "Error loading HotKeys for scripts."},
    {453, "Can't find end of IF: 'End_IF', check the script"},
    {454, "Label '"},
    {455, "' not found, check the script"},
    {456, "Error reading char parameters"},
    {457, "Record with define number ("},
    {458, ") not found"},
    {459, "Error in interpretation script (for)"},
    {460, "): Can't define variable name"},
    {461, "Can't find end of For 'End_For', check the script"},
    {462, "): Can't define variable name (for)"},
    {465, "Can't find ')'"},
    {466, "Error in interpretation script (repeat)"},
    {467, "Can't find end of Repeat 'End_Repeat', check the script"},
    {468, "Error in interpretation script (end_repeat)"},
    {470, "UO not found"},
    {472, "Editor ("},
    {473, "System error: script not created."},
    {474, "Animal & Vendor Control"},
    {475, "Error reading memory"},
    {476, "Client sooner dead, than alive..."},
    {477, "Cliend dead..."},
    {478, "Unrecognized command: "},
    {479, "): Error, check the script!"},
    {489, "Procedure"},
};

std::atomic<int> g_base{kNoLanguage};

class Tables {
public:
    static Tables& Get() {
        static Tables tables;
        return tables;
    }
    std::string Lookup(int base, int n) {
        std::lock_guard lock(mutex_);
        auto it = texts_.find({base, n});
        return it == texts_.end() ? std::string() : it->second;
    }
    void Add(int base, int n, std::string text) {
        std::lock_guard lock(mutex_);
        texts_[{base, n}] = std::move(text);
    }

private:
    Tables() {
        for (const Entry& e : kBuiltInTexts) texts_[{kNoLanguage, e.n}] = Utf8ToCp1251(e.text);
        for (const Entry& e : kEnglishTexts) texts_[{kEnglish, e.n}] = Utf8ToCp1251(e.text);
    }
    std::mutex mutex_;
    std::map<std::pair<int, int>, std::string> texts_;
};

}  // namespace

void SetLanguageBase(int base) { g_base.store(base, std::memory_order_relaxed); }

int LanguageBase() { return g_base.load(std::memory_order_relaxed); }

std::string Text(int n) { return Tables::Get().Lookup(LanguageBase(), n); }

std::string_view BuiltInText(int n) {
    // Converted copies live as long as the program; keep one per number.
    static std::mutex mutex;
    static std::map<int, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(n);
    if (it == cache.end()) it = cache.emplace(n, Tables::Get().Lookup(kNoLanguage, n)).first;
    return it->second;
}

void AddLanguageText(int base, int n, std::string_view text) { Tables::Get().Add(base, n, std::string(text)); }

}  // namespace dravnik::core
