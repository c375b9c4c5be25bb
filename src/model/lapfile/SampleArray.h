// Fixed-length sample arrays of a lap and the zeroed storage blocks many of them share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Zero-filled memory shared by the sample arrays of one lap or of a whole lap file. Large
// blocks come straight from the system (already zero, and backed by large pages where the
// system offers them), so decoding writes each sample once and never clears it first.
class TSampleBlock
{
public:
    TSampleBlock() = default;
    // A zeroed block of `bytes` bytes; an empty block for 0 bytes. Throws std::bad_alloc.
    static TSampleBlock Allocate(size_t bytes);

    std::byte* Data() const { return m_Data.get(); }
    explicit operator bool() const { return bool(m_Data); }

private:
    std::shared_ptr<std::byte> m_Data;
};

// One sample array: either a view of `size()` values inside a TSampleBlock that its owner
// keeps alive, or an array of its own. Reading is that of a std::vector; writing through
// operator[] changes the values in place; assign, resize and assigning a vector give the
// array storage of its own. Copies always own their values.
template <typename T>
class TSampleArray
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    TSampleArray() = default;
    TSampleArray(std::initializer_list<T> values) { CopyFrom(values.begin(), values.size()); }
    explicit TSampleArray(const std::vector<T>& values) { CopyFrom(values.data(), values.size()); }
    TSampleArray(const TSampleArray& other) { CopyFrom(other.m_Data, other.m_Size); }
    TSampleArray(TSampleArray&& other) noexcept
        : m_Own(std::move(other.m_Own)), m_Data(other.m_Data), m_Size(other.m_Size)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
    }
    TSampleArray& operator=(const TSampleArray& other)
    {
        if (this != &other)
            CopyFrom(other.m_Data, other.m_Size);
        return *this;
    }
    TSampleArray& operator=(TSampleArray&& other) noexcept
    {
        if (this != &other) {
            m_Own = std::move(other.m_Own);
            m_Data = other.m_Data;
            m_Size = other.m_Size;
            other.m_Data = nullptr;
            other.m_Size = 0;
        }
        return *this;
    }
    TSampleArray& operator=(const std::vector<T>& values)
    {
        CopyFrom(values.data(), values.size());
        return *this;
    }
    TSampleArray& operator=(std::initializer_list<T> values)
    {
        CopyFrom(values.begin(), values.size());
        return *this;
    }

    // Makes the array a view of `count` values at `data`, which the caller keeps alive.
    void View(T* data, size_t count)
    {
        m_Own.reset();
        m_Data = count > 0 ? data : nullptr;
        m_Size = count;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    const T* cbegin() const { return m_Data; }
    const T* cend() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    operator std::span<const T>() const { return std::span<const T>(m_Data, m_Size); }
    operator std::span<T>() { return std::span<T>(m_Data, m_Size); }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    // `n` copies of `value`.
    void assign(size_t n, const T& value)
    {
        if (n != m_Size)
            Reallocate(n, 0);
        std::fill(begin(), end(), value);
    }
    // Keeps the first values; new ones are 0.
    void resize(size_t n)
    {
        if (n != m_Size)
            Reallocate(n, std::min(n, m_Size));
    }
    void clear() { View(nullptr, 0); }

    friend bool operator==(const TSampleArray& a, const TSampleArray& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const TSampleArray& a, const std::vector<T>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // New storage of its own for `n` values keeping the first `keep`, the rest 0.
    void Reallocate(size_t n, size_t keep)
    {
        if (n == 0) {
            View(nullptr, 0);
            return;
        }
        std::unique_ptr<T[]> fresh(new T[n]());
        std::copy(m_Data, m_Data + keep, fresh.get());
        m_Own = std::move(fresh);
        m_Data = m_Own.get();
        m_Size = n;
    }
    void CopyFrom(const T* source, size_t n)
    {
        if (n == 0) {
            View(nullptr, 0);
            return;
        }
        // Copied first: the source may be this array's own storage.
        std::unique_ptr<T[]> fresh(new T[n]);
        std::copy(source, source + n, fresh.get());
        m_Own = std::move(fresh);
        m_Data = m_Own.get();
        m_Size = n;
    }

    std::unique_ptr<T[]> m_Own; // set when the array owns its values
    T* m_Data = nullptr;
    size_t m_Size = 0;
};
