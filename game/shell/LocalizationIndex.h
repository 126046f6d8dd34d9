#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bw {

/// One phrase of the table: the English text as the interface shows it and its translations.
struct LocalizationPairs {
    std::string key;
    std::string value_en, value_ru, value_de, value_fr, value_it, value_es, value_ja, value_ko,
        value_po, value_pt, value_zh, value_nl;
};

/// The phrase table, as read from and written to its XML document.
struct LocalizationIndex {
    std::vector<bw::LocalizationPairs> LocalizationPairs;

    /// Parses the XML text; none (with the reason in `error`) when it is not such a table.
    static std::optional<LocalizationIndex> Parse(const std::string& xml,
                                                  std::string* error = nullptr);
    /// The XML document of the table.
    std::string ToXml() const;
};

}  // namespace bw
