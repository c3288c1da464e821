/*
 * Pairs each stored pointer with one reference: insert and copying take it, while erase, clear and
 * the destructor give it back. Null is never stored, so a null from a lookup means the key is
 * absent.
 */
#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

// A map from keys to refs that retains its values.
template <typename K, typename V>
class Map {
public:
    Map() = default;
    Map(const Map& other) : _data(other._data) { for (auto& [k, v] : _data) v->retain(); }
    Map& operator=(const Map& other)
    {
        if (this != &other) { Map copy(other); _data.swap(copy._data); }
        return *this;
    }
    ~Map() { clear(); }

    void insert(const K& key, V object)
    {
        if (!object) return;
        // Retained before the old value is dropped: reinserting the object already under this key
        // takes its count from 1 to 2 and back to 1, never to 0.
        object->retain();
        erase(key);
        _data.emplace(key, object);
    }
    V at(const K& key) const
    {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool erase(const K& key)
    {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V object = it->second;
        // Unlinked before the release, so a destructor run by it no longer finds the key.
        _data.erase(it);
        object->release();
        return true;
    }
    void clear()
    {
        std::unordered_map<K, V> old;
        old.swap(_data);
        for (auto& [k, v] : old) v->release();
    }
    std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(_data.size());
        for (auto& [k, v] : _data) result.push_back(k);
        return result;
    }
    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    std::unordered_map<K, V> _data;
};

} // namespace engine
