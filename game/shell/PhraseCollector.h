#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/Result.h"
#include "engine/scene/Component.h"
#include "game/shell/LocalizationIndex.h"

namespace bw {

/// Translates interface phrases into the chosen language from the shipped phrase table, or, in
/// collection mode, gathers every phrase shown so that a fresh table can be written. One per scene.
class PhraseCollector : public Component {
public:
    /// The live collector, or null.
    static PhraseCollector* instance;

    /// Gather phrases instead of translating them (set before the first lookup).
    bool CollectionMode = false;
    /// Phrases gathered in collection mode, in the order first shown.
    std::vector<std::string> stringList;
    /// The current language code ("en", "ru", ...).
    std::string language_code;
    /// The loaded table; none when it is missing or unreadable (every label then shows its key).
    std::optional<LocalizationIndex> index;
    /// The table read at start; empty means "local_texts_master.xml" in the data folder.
    std::string masterPath;

    /// Reads "language" from the settings; on first start picks "ru" for a Russian system
    /// language and "en" otherwise, and stores it.
    void RefreshLanguageCode();
    /// Reads and parses the shipped table; none (and one log line) when it is not a phrase table.
    std::optional<LocalizationIndex> GetIndexObject() const;
    /// Phrases looked up in a language the table is read for ("ru") that it has no text for,
    /// in the order first met: the gaps a translator has to fill. Texts with no Latin letter
    /// (numbers, signs) and texts already holding Cyrillic (a translated phrase with a name or
    /// a count after it) need none and are not listed.
    std::vector<std::string> untranslated;
    /// The phrase in the current language; the phrase itself when it has no entry.
    std::string GetLocalized(const std::string& phrase);
    /// Collection mode: writes every gathered phrase as its own translation to "local_texts.xml"
    /// in the persistent data folder.
    Status SaveIndex();
    /// Reads the language and the table once (the first lookup does it if `Start` has not yet).
    void Init();

    /// The phrase through the live collector, or unchanged when there is none (views use this).
    static std::string Localize(const std::string& phrase);
    /// `pattern` with "{0}", "{1}", ... replaced by `args` in order (names, counts: what the
    /// table cannot hold).
    static std::string Fill(const std::string& pattern, const std::vector<std::string>& args);
    /// A composed line in the player's language: the pattern is translated whole, then filled.
    static std::string Compose(const std::string& pattern, const std::vector<std::string>& args);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~PhraseCollector() override;

private:
    bool initialised_ = false;
    void NoteUntranslated(const std::string& phrase);
    std::unordered_set<std::string> collected_, untranslated_;
};

}  // namespace bw
