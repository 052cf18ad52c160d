#pragma once
// Column storage of a dataset's rows: one typed column a field, with a null
// bitmap. Values live in chunks of a fixed number of rows, so a growing table
// never copies what it holds and wastes at most one partly filled chunk a
// column. A text is kept in its chunk's text buffer as a length prefix and its
// bytes; its row slot holds the offset. The texts of all the columns of a
// chunk share its buffer, in the order they were written: a table filled a
// row at a time keeps each row's texts together, so a reader of a row's many
// columns reads one stretch of memory rather than one a column. Rows are
// never moved: the dataset keeps the order of positions separately, so a
// deleted or cancelled row can come back as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/fieldtype.h"
#include "platform/data/variant.h"

namespace korva::data {

class RowStore {
public:
    explicit RowStore(const std::vector<FieldType>& types);

    std::uint32_t Rows() const { return rows_; }
    // A new row, every column null.
    std::uint32_t AddRow();
    void Clear();

    bool IsNull(int col, std::uint32_t row) const { return IsNull(cols_[static_cast<std::size_t>(col)], row); }
    std::int64_t GetInt(int col, std::uint32_t row) const { return GetInt(cols_[static_cast<std::size_t>(col)], row); }
    double GetFloat(int col, std::uint32_t row) const {  // Float and DateTime
        return GetFloat(cols_[static_cast<std::size_t>(col)], row);
    }
    std::string_view GetText(int col, std::uint32_t row) const {
        return GetText(cols_[static_cast<std::size_t>(col)], row);
    }
    Variant Get(int col, std::uint32_t row) const;
    // v is null or already of the column's storage type (Field::Coerce).
    void Set(int col, std::uint32_t row, const Variant& v);
    void SetNull(int col, std::uint32_t row) {
        Column& c = cols_[static_cast<std::size_t>(col)];
        c.nulls[row >> 6] |= std::uint64_t{1} << (row & 63);
    }
    void SetText(int col, std::uint32_t row, std::string_view s);
    void SetInt(int col, std::uint32_t row, std::int64_t i) {
        Column& c = cols_[static_cast<std::size_t>(col)];
        ClearNull(c, row);
        SetInt(c, row, i);
    }
    void SetFloat(int col, std::uint32_t row, double d) {  // Float and DateTime
        Column& c = cols_[static_cast<std::size_t>(col)];
        ClearNull(c, row);
        std::memcpy(Slot(c, row), &d, 8);
    }
    // Every column of a row null again (a spare row taken back into use).
    void ResetRow(std::uint32_t row);
    // dst := src, column by column.
    void CopyRow(std::uint32_t src, std::uint32_t dst);

    static constexpr unsigned kChunkBits = 16;
    static constexpr std::uint32_t kChunkRows = 1u << kChunkBits;
    // Clear keeps the first chunk of a table of at most so many rows and text bytes.
    static constexpr std::uint32_t kKeptRows = 256;
    static constexpr std::size_t kKeptTextBytes = 64 * 1024;

private:
    // Memory of the chunks after the first, which only large tables have:
    // big blocks aligned to 2 MiB that the kernel is asked to back with huge
    // pages. Filling a large table is otherwise bound by the page faults of
    // its fresh memory. Freed all at once with the store.
    class Slab {
    public:
        unsigned char* Take(std::size_t n);
        void Clear() { blocks_.clear(); }

    private:
        struct Free {
            void operator()(unsigned char* p) const { std::free(p); }
        };
        struct Block {
            std::unique_ptr<unsigned char, Free> data;
            std::size_t size, used;
        };
        std::vector<Block> blocks_;
    };
    // A chunk's texts, one after the other. Grown by hand: appending is the
    // hot path of every text written.
    struct TextBuffer {
        char* data = nullptr;
        std::unique_ptr<char[]> own;  // the first chunk's, from the heap
        std::size_t size = 0, capacity = 0;
        void Reserve(std::size_t n, Slab* slab);
        void Fit();  // capacity down to size (heap only)
    };
    struct Chunk {
        // width bytes a row, left uninitialised until written: a null slot
        // is never read.
        unsigned char* slots = nullptr;
        std::unique_ptr<unsigned char[]> own;  // the first chunk's, from the heap
        std::uint32_t capacity = 0;            // rows
        // The chunk's text buffer (texts_) as it stands: a text column's
        // reads go to it without passing by the store.
        const char* text = nullptr;
    };
    struct Column {
        FieldType type;
        int width;  // bytes a slot; a text slot is its 4-byte offset
        bool text;
        std::vector<Chunk> chunks;
        std::vector<std::uint64_t> nulls;
    };
    // The readers of a column a field has bound (Field keeps it: a read
    // of every row that went through the dataset, the store and the list of
    // columns would chain those loads before the value's own).
    friend class Field;
    static bool IsNull(const Column& c, std::uint32_t row) { return (c.nulls[row >> 6] >> (row & 63)) & 1u; }
    static std::int64_t GetInt(const Column& c, std::uint32_t row) {
        const unsigned char* p = Slot(c, row);
        switch (c.width) {
            case 1: return Load<std::int8_t>(p);
            case 2: return Load<std::int16_t>(p);
            case 4: return Load<std::int32_t>(p);
            default: return Load<std::int64_t>(p);
        }
    }
    static double GetFloat(const Column& c, std::uint32_t row) {
        double v;
        std::memcpy(&v, Slot(c, row), 8);
        return v;
    }
    static std::string_view GetText(const Column& c, std::uint32_t row) {
        const char* text = c.chunks[row >> kChunkBits].text;
        std::size_t at = Load<std::uint32_t>(Slot(c, row));
        // The length is a base-128 number, low digits first.
        std::size_t len = 0;
        for (unsigned shift = 0;; shift += 7) {
            auto b = static_cast<unsigned char>(text[at++]);
            len |= std::size_t{b & 0x7Fu} << shift;
            if (!(b & 0x80u)) break;
        }
        return std::string_view(text + at, len);
    }
    static const unsigned char* Slot(const Column& c, std::uint32_t row) {
        return c.chunks[row >> kChunkBits].slots +
               std::size_t{row & (kChunkRows - 1)} * static_cast<std::size_t>(c.width);
    }
    static unsigned char* Slot(Column& c, std::uint32_t row) {
        return c.chunks[row >> kChunkBits].slots +
               std::size_t{row & (kChunkRows - 1)} * static_cast<std::size_t>(c.width);
    }
    static void SetInt(Column& c, std::uint32_t row, std::int64_t i) {
        unsigned char* p = Slot(c, row);
        switch (c.width) {
            case 1: StoreAs(p, static_cast<std::int8_t>(i)); break;
            case 2: StoreAs(p, static_cast<std::int16_t>(i)); break;
            case 4: StoreAs(p, static_cast<std::int32_t>(i)); break;
            default: StoreAs(p, i);
        }
    }
    template <typename T>
    static T Load(const unsigned char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    template <typename T>
    static void StoreAs(unsigned char* p, T v) {
        std::memcpy(p, &v, sizeof v);
    }
    static void ClearNull(Column& c, std::uint32_t row) { c.nulls[row >> 6] &= ~(std::uint64_t{1} << (row & 63)); }

    // The text columns' chunks k read texts_[k] again after it moved.
    void TextMoved(std::size_t chunk);

    std::vector<Column> cols_;
    bool has_text_ = false;
    std::vector<TextBuffer> texts_;  // a chunk's texts and blobs: length prefix and bytes
    Slab slab_;
    std::uint32_t rows_ = 0;
};

}  // namespace korva::data
