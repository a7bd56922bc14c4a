#pragma once
// The texts of one language by key: a flat table filled once from a language file and then only
// read. Entries sit in one array in file order, found through an open-addressing index; the keys'
// characters are kept in a few blocks of the table's own, so a file of thousands of lines costs one
// allocation per long text and none per entry or key.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvix::Lumora::Tools::Localisation {

class LanguageTable {
  public:
    using value_type = std::pair<std::string_view, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    LanguageTable() = default;
    // As a map would take them: a repeated key keeps its first text.
    LanguageTable(std::initializer_list<value_type> entries);
    LanguageTable(const LanguageTable& other);
    LanguageTable(LanguageTable&& other) noexcept;
    LanguageTable& operator=(LanguageTable other) noexcept;
    ~LanguageTable() = default;

    // Room for `count` entries without growing again.
    void reserve(std::size_t count);
    // Adds the entry unless the key is there already; the iterator points at the key's entry.
    std::pair<const_iterator, bool> try_emplace(std::string_view key, std::string text);
    // The same, for a key whose Hash was worked out beforehand.
    std::pair<const_iterator, bool> try_emplace(std::string_view key, std::string text, std::uint64_t hash);

    // How the index files a key.
    static std::uint64_t Hash(std::string_view key);
    // Starts bringing in the part of the index where a key of this hash is filed, so that a bulk
    // load can look for one key while cutting out the next.
    void Prefetch(std::uint64_t hash) const;

    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // Throws std::out_of_range for a key that is not there.
    const std::string& at(std::string_view key) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The same keys with the same texts, in any order.
    friend bool operator==(const LanguageTable& a, const LanguageTable& b);

  private:
    // The slot holding `key`, or the empty slot where it would go.
    std::size_t Probe(std::string_view key, std::uint64_t hash) const;
    void Rebuild(std::size_t slotCount);
    // A copy of the key's characters in the table's own blocks.
    std::string_view StoreKey(std::string_view key);

    // Entry index + 1 (0: empty) and the top half of the key's hash, so a probe compares keys only
    // when their hashes agree.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
    };

    std::vector<value_type> entries_;
    // A power of two, at most half full.
    std::vector<Slot> slots_;
    // The blocks holding the keys' characters; blocks never move, so the keys' views stay good.
    std::vector<std::unique_ptr<char[]>> keyBlocks_;
    char* keyFree_ = nullptr;
    std::size_t keyRoom_ = 0;
    std::size_t lastBlockSize_ = 0;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
