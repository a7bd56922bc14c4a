#pragma once
// Small typed values the game keeps between runs (settings, progress), held in memory and written to
// one file by Save().

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PlayerPrefsStore {
  public:
    // Loads `file`. A missing file gives an empty store. A file that cannot be parsed gives an empty
    // store and a warning, and is replaced by the next Save(). A file that exists but cannot be read
    // gives an empty store and a warning, and is never replaced: Save() then writes nothing and
    // returns false for the life of the store. An empty path keeps the store in memory only.
    explicit PlayerPrefsStore(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }

    // A key holds one value of one type; reading it as another type gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Replaces the file atomically when anything changed since it was loaded or last saved. A failure
    // is logged as an error, leaves the old file in place and returns false.
    bool Save();

  private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
    bool unreadable_ = false;
};

// The current store, as installed by Services.
class PlayerPrefs {
  public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
