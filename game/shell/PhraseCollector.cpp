/*
 * Looks phrases up in a table loaded once, following the language code kept in the settings.
 * Lookups come in through the static helpers, which fall back to the phrase itself when no
 * collector is live. In collection mode the same lookups gather phrases instead, and `SaveIndex`
 * writes them out as a new table.
 */
#include "game/shell/PhraseCollector.h"

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"

namespace bw {

PhraseCollector* PhraseCollector::instance = nullptr;

void PhraseCollector::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void PhraseCollector::Start() { Init(); }

void PhraseCollector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PhraseCollector::~PhraseCollector() {
    if (instance == this) instance = nullptr;
}

void PhraseCollector::Init() {
    if (initialised_) return;
    // Set before the work, so a table that fails to load is not read again on every lookup.
    initialised_ = true;
    RefreshLanguageCode();
    // `CollectionMode` is consulted once here, so turning it off after this point leaves no table
    // and phrases come back unchanged.
    if (!CollectionMode) index = GetIndexObject();
}

void PhraseCollector::RefreshLanguageCode() {
    language_code = Settings::GetString("language");
    if (!language_code.empty()) return;
    // Reached only when no code is stored; the pick is then saved, so a later change of system
    // language does not alter it.
    language_code = Device::systemLanguage() == "Russian" ? "ru" : "en";
    Settings::SetString("language", language_code);
}

std::optional<LocalizationIndex> PhraseCollector::GetIndexObject() const {
    std::string path =
        masterPath.empty() ? Files::Join(Paths::dataPath(), "local_texts_master.xml") : masterPath;
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Line("Phrase table not found: " + path);
        return std::nullopt;
    }
    std::string why;
    auto parsed = LocalizationIndex::Parse(*text, &why);
    if (!parsed) Log::Line("Phrase table " + path + " not used: " + why);
    return parsed;
}

std::string PhraseCollector::GetLocalized(const std::string& phrase) {
    Init();
    if (CollectionMode) {
        // The set answers whether a phrase is new, while the vector keeps the order first met.
        if (!phrase.empty() && collected_.insert(phrase).second) stringList.push_back(phrase);
        return phrase;
    }
    if (!index || (language_code != "en" && language_code != "ru")) return phrase;
    // A linear search in which the first of any duplicate keys wins.
    for (const auto& p : index->LocalizationPairs) {
        if (p.key != phrase) continue;
        if (language_code == "en") return p.value_en;
        if (p.value_ru.empty()) NoteUntranslated(phrase);
        return p.value_ru;
    }
    if (language_code == "ru") NoteUntranslated(phrase);
    return phrase;
}

void PhraseCollector::NoteUntranslated(const std::string& phrase) {
    bool latin = false;
    // The bytes must be unsigned: with a signed char the comparisons against 0xD0 would never
    // hold. "Play 2" is noted once, "100%" is not.
    for (unsigned char c : phrase) {
        // Cyrillic letters are two bytes led by 0xD0 to 0xD3 in UTF-8.
        if (c >= 0xD0 && c <= 0xD3) return;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) latin = true;
    }
    if (latin && untranslated_.insert(phrase).second) untranslated.push_back(phrase);
}

Status PhraseCollector::SaveIndex() {
    LocalizationIndex out;
    for (const auto& s : stringList) {
        LocalizationPairs p;
        // Every language starts as the phrase itself, giving a translator a complete table to
        // overwrite.
        p.key = p.value_en = p.value_ru = p.value_de = p.value_fr = p.value_it = p.value_es = s;
        p.value_ja = p.value_ko = p.value_po = p.value_pt = p.value_zh = p.value_nl = s;
        out.LocalizationPairs.push_back(std::move(p));
    }
    std::string path = Files::Join(Paths::persistentDataPath(), "local_texts.xml");
    Log::Line("Save To " + path);
    Status s = Files::WriteAtomic(path, out.ToXml());
    if (!s) Log::Line("Phrase table not written: " + s.error);
    return s;
}

std::string PhraseCollector::Localize(const std::string& phrase) {
    return instance ? instance->GetLocalized(phrase) : phrase;
}

std::string PhraseCollector::Fill(const std::string& pattern,
                                  const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "{n}" with one digit; anything else (a brace in a name) is copied as it is.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            // A number without an argument stays as written: "{0} x{2}" with the single argument
            // "Oak" gives "Oak x{2}". Inserted text is not scanned again, so braces inside a name
            // are left alone.
            if (n < args.size()) {
                out += args[n];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string PhraseCollector::Compose(const std::string& pattern,
                                     const std::vector<std::string>& args) {
    // Translation comes first because the table holds the pattern with its placeholders; a filled
    // line would not match any such key.
    return Fill(Localize(pattern), args);
}

}  // namespace bw
