/*
 * Keeps one process-wide JSON object of settings in memory and rewrites the whole file after a
 * change. Open loads the object and remembers the path; the getters look only in memory, while the
 * setters change the object and then reach Save through Changed. Until Open has given a path, Save
 * reports success without touching the disk.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bw {

namespace {
struct Store {
    std::string file;
    nlohmann::json values = nlohmann::json::object();
    bool reportedFailure = false;
};
Store& S() {
    static Store s;
    return s;
}
void Changed() { Settings::Save(); }
}  // namespace

void Settings::Open(const std::string& file) {
    auto& s = S();
    s.file = file;
    s.values = nlohmann::json::object();
    s.reportedFailure = false;
    // A write cut short by a crash leaves its temporary file; the store itself is whole.
    Files::Delete(file + ".tmp");
    // A missing file is a normal first start: the store stays empty and no file is made until
    // something is saved.
    if (!Files::Exists(file)) return;
    auto text = Files::ReadText(file);
    // With exceptions switched off, a syntax error yields a discarded value. Valid JSON with
    // another top level, such as an array, is refused below too, since the getters look values up
    // by key.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        Files::Rename(file, file + ".bad");
        Log::Line("Settings file " + file + " could not be read; kept as " + file +
                  ".bad, starting from defaults");
        return;
    }
    s.values = std::move(j);
}

const std::string& Settings::File() { return S().file; }

int Settings::GetInt(const std::string& key, int def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return def;
    return it->get<int>();
}

float Settings::GetFloat(const std::string& key, float def) {
    auto& v = S().values;
    auto it = v.find(key);
    // The stored type must match: 5 in the file gives def, 5.0 gives 5.
    if (it == v.end() || !it->is_number_float()) return def;
    return it->get<float>();
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

void Settings::SetInt(const std::string& key, int value) {
    S().values[key] = value;
    Changed();
}

void Settings::SetFloat(const std::string& key, float value) {
    // Stored as a float even when whole, so the type survives a round trip.
    S().values[key] = static_cast<double>(value);
    if (S().values[key].is_number_integer())
        S().values[key] = nlohmann::json(static_cast<double>(value));
    Changed();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    Changed();
}

bool Settings::HasKey(const std::string& key) { return S().values.contains(key); }

void Settings::DeleteKey(const std::string& key) {
    // An absent key erases nothing and so costs no write.
    if (S().values.erase(key)) Changed();
}

void Settings::DeleteAll() {
    S().values = nlohmann::json::object();
    Changed();
}

Status Settings::Save() {
    auto& s = S();
    if (s.file.empty()) return Status::Ok();
    Status st = Files::WriteAtomic(s.file, s.values.dump(1), Files::FailPoint::None, 0600);
    // The flag keeps a full disk from adding a log line at every change; Open clears it.
    if (!st && !s.reportedFailure) {
        s.reportedFailure = true;
        Log::Line("Settings not saved: " + st.error);
    }
    return st;
}

}  // namespace bw
