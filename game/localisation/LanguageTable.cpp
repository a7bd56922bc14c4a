/*
 * Keeps texts by key in an array of entries plus a separate index of slots, which refer to entries
 * by position. A lookup hashes the key, walks the slots from the place its low bits name, and ends
 * at the key's slot or an empty one. Adding runs the same walk after making room, then copies the
 * key's characters into blocks owned by the table, so callers may drop their buffers. Nothing
 * removes a single entry, which is why an empty slot proves that a key is absent.
 */
#include "game/localisation/LanguageTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Tarvix::Lumora::Tools::Localisation {

LanguageTable::LanguageTable(std::initializer_list<value_type> entries) {
    reserve(entries.size());
    for (const value_type& entry : entries) {
        try_emplace(entry.first, entry.second);
    }
}

// Slots hold positions and hash parts, not addresses, so they are valid in the copy as they stand;
// only the key views need redirecting.
LanguageTable::LanguageTable(const LanguageTable& other) : entries_(other.entries_), slots_(other.slots_) {
    // The copied views point into the other table's blocks: the keys move into one block of this one.
    std::size_t bytes = 0;
    for (const value_type& entry : entries_) {
        bytes += entry.first.size();
    }
    if (bytes > 0) {
        // Sized to the sum of all keys, so StoreKey below fills this block exactly and opens no
        // other. With only empty keys there is no block, and StoreKey needs none.
        keyBlocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        keyFree_ = keyBlocks_.back().get();
        keyRoom_ = bytes;
        lastBlockSize_ = bytes;
    }
    for (value_type& entry : entries_) {
        entry.first = StoreKey(entry.first);
    }
}

LanguageTable::LanguageTable(LanguageTable&& other) noexcept
    : entries_(std::move(other.entries_)),
      slots_(std::move(other.slots_)),
      keyBlocks_(std::move(other.keyBlocks_)),
      keyFree_(std::exchange(other.keyFree_, nullptr)),
      keyRoom_(std::exchange(other.keyRoom_, 0)),
      lastBlockSize_(std::exchange(other.lastBlockSize_, 0)) {
    // Entries and slots must be emptied together: a slot left behind would refer to an entry that
    // has gone. The emptied table can be filled again, as try_emplace builds a new index when
    // there are no slots.
    other.entries_.clear();
    other.slots_.clear();
    other.keyBlocks_.clear();
}

// The parameter is already a copy or a moved table, so swapping covers both kinds of assignment
// and self-assignment. The old contents leave with `other`; the blocks change owner but not
// address, so the key views hold.
LanguageTable& LanguageTable::operator=(LanguageTable other) noexcept {
    std::swap(entries_, other.entries_);
    std::swap(slots_, other.slots_);
    std::swap(keyBlocks_, other.keyBlocks_);
    std::swap(keyFree_, other.keyFree_);
    std::swap(keyRoom_, other.keyRoom_);
    std::swap(lastBlockSize_, other.lastBlockSize_);
    return *this;
}

std::string_view LanguageTable::StoreKey(std::string_view key) {
    if (key.empty()) {
        return {};
    }
    if (key.size() > keyRoom_) {
        // Each new block twice the last, so a large file takes a handful of them.
        constexpr std::size_t kFirstBlock = 4096;
        // Starting from nothing the blocks are 4096, 8192, 16384 bytes; a key longer than that
        // gets a block of its own size. Room left in the previous block is not used again.
        const std::size_t size = std::max({kFirstBlock, 2 * lastBlockSize_, key.size()});
        keyBlocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        keyFree_ = keyBlocks_.back().get();
        keyRoom_ = size;
        lastBlockSize_ = size;
    }
    std::memcpy(keyFree_, key.data(), key.size());
    const std::string_view stored(keyFree_, key.size());
    keyFree_ += key.size();
    keyRoom_ -= key.size();
    return stored;
}

std::uint64_t LanguageTable::Hash(std::string_view key) {
    // Eight bytes at a time, each word mixed in by a multiply and a rotation; the tail is read as
    // one zero-padded word.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // The length goes into the start value because the tail is padded with zeros: otherwise "a"
    // and "a" followed by a zero byte would hash alike.
    std::uint64_t hash = 0xC2B2AE3D27D4EB4Full ^ (key.size() * kMul);
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        hash = std::rotl((hash ^ (word * kMul)), 29) * 0xFF51AFD7ED558CCDull;
    }
    if (at < key.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, key.size() - at);
        hash = std::rotl((hash ^ (word * kMul)), 29) * 0xFF51AFD7ED558CCDull;
    }
    // The low bits choose the slot, so the better mixed high bits are folded down into them.
    return hash ^ (hash >> 31);
}

// Needs a slot count that is a power of two, for the mask, and at least one empty slot, or the
// walk for an absent key would not end. The walk wraps around: with 8 slots, slot 7 is followed by
// (7 + 1) & 7 = 0.
std::size_t LanguageTable::Probe(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& held = slots_[slot];
        if (held.entry == 0 || (held.tag == tag && entries_[held.entry - 1].first == key)) {
            return slot;
        }
    }
}

// Files every entry anew, since a new mask changes the starting slots. The keys in entries_ are
// distinct, so the first empty slot will do without comparing keys; the whole hash is worked out
// again because a slot keeps only its top half.
void LanguageTable::Rebuild(std::size_t slotCount) {
    slots_.assign(slotCount, Slot{});
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::uint64_t hash = Hash(entries_[i].first);
        std::size_t slot = hash & mask;
        while (slots_[slot].entry != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = {static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hash >> 32)};
    }
}

void LanguageTable::reserve(std::size_t count) {
    entries_.reserve(count);
    std::size_t slotCount = 8;
    // Twice the count keeps the index at most half full: 5 entries need 10 slots and get 16. A
    // smaller request than before leaves the index as it is.
    while (slotCount < 2 * count) {
        slotCount *= 2;
    }
    if (slotCount > slots_.size()) {
        Rebuild(slotCount);
    }
}

void LanguageTable::Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) {
        __builtin_prefetch(slots_.data() + (hash & (slots_.size() - 1)));
    }
}

std::pair<LanguageTable::const_iterator, bool> LanguageTable::try_emplace(std::string_view key,
                                                                          std::string text) {
    return try_emplace(key, std::move(text), Hash(key));
}

// `hash` must equal Hash(key), since Rebuild and find work it out themselves and would look
// elsewhere. Adding may move entries_, so iterators and references to texts taken earlier are no
// longer good afterwards.
std::pair<LanguageTable::const_iterator, bool> LanguageTable::try_emplace(std::string_view key,
                                                                          std::string text,
                                                                          std::uint64_t hash) {
    // Grows before probing, because a rebuild changes the slot numbers. The first entry makes 8
    // slots; the fifth, with 2 * 5 = 10 > 8, makes 16. A key already present can trigger this too.
    if (2 * (entries_.size() + 1) > slots_.size()) {
        Rebuild(std::max<std::size_t>(8, 2 * slots_.size()));
    }
    const std::size_t slot = Probe(key, hash);
    if (slots_[slot].entry != 0) {
        return {entries_.begin() + static_cast<std::ptrdiff_t>(slots_[slot].entry - 1), false};
    }
    entries_.emplace_back(StoreKey(key), std::move(text));
    // The size after the insertion is the new entry's position + 1, which leaves 0 to mean an
    // empty slot.
    slots_[slot] = {static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(hash >> 32)};
    return {entries_.end() - 1, true};
}

LanguageTable::const_iterator LanguageTable::find(std::string_view key) const {
    // A table without entries may have no slots at all, and Probe cannot run on none.
    if (entries_.empty()) {
        return end();
    }
    const std::uint32_t held = slots_[Probe(key, Hash(key))].entry;
    return held == 0 ? end() : entries_.begin() + static_cast<std::ptrdiff_t>(held - 1);
}

const std::string& LanguageTable::at(std::string_view key) const {
    const auto found = find(key);
    if (found == end()) {
        throw std::out_of_range("No text for the key \"" + std::string(key) + "\".");
    }
    return found->second;
}

bool operator==(const LanguageTable& a, const LanguageTable& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Keys are unique within a table, so with equal sizes it is enough to find each key of `a` in
    // `b`.
    for (const auto& [key, text] : a) {
        const auto found = b.find(key);
        if (found == b.end() || found->second != text) {
            return false;
        }
    }
    return true;
}

}  // namespace Tarvix::Lumora::Tools::Localisation
