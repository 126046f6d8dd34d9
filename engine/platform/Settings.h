#pragma once
#include <string>

#include "engine/platform/Result.h"

namespace bw {

/// The key-value settings store that outlives the program: integers, floats and texts by key.
/// Every change is written at once, atomically, with mode 0600.
class Settings {
public:
    /// Opens the store file; an unreadable one is kept aside as "<file>.bad" and the store starts
    /// empty, with one log line. Without Open, the store lives in memory only.
    static void Open(const std::string& file);
    static const std::string& File();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store now; a write failure is returned and logged once.
    static Status Save();
};

}  // namespace bw
