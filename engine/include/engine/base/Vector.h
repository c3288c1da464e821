/*
 * Keeps one reference per slot, so an object stored twice is retained twice. Adding and copying
 * retain, removal and destruction release, and moves or swaps hand the references over without
 * touching the counts. Null is dropped on the way in, which lets the other methods call through
 * elements unchecked.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A vector of refs that retains what it holds.
template <typename T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) { for (T item : items) pushBack(item); }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The source ends up empty, so its destructor releases nothing that now belongs here.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& other)
    {
        // The copy retains the new elements before the old ones are released with it, so objects
        // in both vectors survive.
        if (this != &other) { Vector copy(other); swap(copy); }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other) { clear(); _data = std::move(other._data); other._data.clear(); }
        return *this;
    }
    void swap(Vector& other) noexcept { _data.swap(other._data); }

    void pushBack(T object) { if (object) { object->retain(); _data.push_back(object); } }
    void pushBack(const Vector& other) { for (T item : other) pushBack(item); }
    void insert(std::size_t index, T object)
    {
        if (!object) return;
        object->retain();
        // An index past the end is cut to the size: 9 in a vector of 3 inserts at 3, an append.
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, _data.size())), object);
    }
    void popBack() { if (!_data.empty()) { T last = _data.back(); _data.pop_back(); last->release(); } }
    // Removes the first occurrence (or every occurrence with removeAll).
    void eraseObject(T object, bool removeAll = false)
    {
        for (auto it = _data.begin(); it != _data.end();) {
            if (*it == object) {
                // Continues from the element that moved into the gap, so with removeAll equal
                // neighbours are both caught; each occurrence gives back its own reference.
                it = _data.erase(it);
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    iterator erase(iterator position)
    {
        // Reads through the position, so it must not be end().
        T object = *position;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }
    void erase(std::size_t index) { if (index < _data.size()) erase(_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    void replace(std::size_t index, T object)
    {
        if (index >= _data.size() || !object) return;
        // Retaining first keeps the object alive when the slot already holds it as its last owner.
        object->retain();
        _data[index]->release();
        _data[index] = object;
    }
    void clear()
    {
        std::vector<T> old;
        // Emptied before the releases, so a destructor that reaches this vector sees no elements.
        old.swap(_data);
        for (T item : old) item->release();
    }

    // Throws std::out_of_range on a bad index, whereas operator[], front and back do no check.
    T at(std::size_t index) const { return _data.at(index); }
    T operator[](std::size_t index) const { return _data[index]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    long getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    void reserve(std::size_t n) { _data.reserve(n); }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }
    // Direct access for stable sorting by the owner; the set of elements must not change.
    std::vector<T>& mutableData() { return _data; }

private:
    void retainAll() { for (T item : _data) item->retain(); }
    std::vector<T> _data;
};

} // namespace engine
