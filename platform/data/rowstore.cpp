/*
 * Implements RowStore. AddRow grows every column's null bitmap, and at each multiple of kChunkRows
 * it opens a new chunk whose slots and text buffer come from the slab; chunk 0 instead grows from
 * the heap. Set, SetInt, SetFloat and SetText clear the row's null bit before writing. SetText
 * appends a length-prefixed copy to the chunk's shared text buffer and stores its offset in the
 * slot. Whenever a text buffer moves, TextMoved repoints the text pointer cached in each text
 * column's chunk, so GetText never reads freed memory. Clear drops all rows but keeps chunk 0 of a
 * small table for refilling.
 */
#include "platform/data/rowstore.h"

#include <algorithm>
#include <new>

#include "platform/base/errors.h"
#include "platform/base/huge_pages.h"

namespace korva::data {

namespace {
// Bytes a slot takes: text, memo and blob columns hold a 4-byte offset into their chunk's text
// buffer, and the 8-byte default covers Int64, Float and DateTime.
int WidthOf(FieldType t) {
    switch (t) {
        case FieldType::Int8:
        case FieldType::Boolean: return 1;
        case FieldType::Int16: return 2;
        case FieldType::Int32: return 4;
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob: return 4;
        default: return 8;
    }
}

}  // namespace

RowStore::RowStore(const std::vector<FieldType>& types) {
    cols_.reserve(types.size());
    for (FieldType t : types) {
        // Memo and Blob count as text along with String: all three keep their bytes in the chunk
        // text buffers.
        cols_.push_back(Column{t, WidthOf(t), t == FieldType::String || IsBlobType(t), {}, {}});
        has_text_ = has_text_ || cols_.back().text;
    }
}

// Must follow every move of texts_[chunk], or the text columns' chunks would go on reading through
// a stale pointer.
void RowStore::TextMoved(std::size_t chunk) {
    const char* data = texts_[chunk].data;
    for (Column& c : cols_)
        if (c.text) c.chunks[chunk].text = data;
}

std::uint32_t RowStore::AddRow() {
    // Row numbers are 32-bit, so the last value is refused rather than wrapped.
    if (rows_ == UINT32_MAX) throw Error("Limite de linhas do dataset atingido");
    const std::uint32_t row = rows_++;
    // Position within the chunk: with kChunkRows = 65536, row 70000 is slot 4464 of chunk 1.
    const std::uint32_t inChunk = row & (kChunkRows - 1);
    // Row 0 of a store emptied by Clear may find its first chunk kept.
    const bool kept = row == 0 && !cols_.empty() && !cols_.front().chunks.empty();
    if (inChunk == 0 && has_text_ && !kept) {
        // A full chunk's texts predict the next chunk's: reserving that much
        // spares the copies of a growing buffer.
        std::size_t expect = 0;
        if (!texts_.empty()) {
            TextBuffer& last = texts_.back();
            // Only chunk 0's heap buffer has own set, so only it is trimmed. Example: size 8000 in
            // capacity 16384 leaves 8384 spare, over 1000, so it is fitted to 8000 and the next
            // chunk reserves 8000 + 500 = 8500.
            if (last.own && last.capacity - last.size > last.size / 8) {
                last.Fit();
                // Fit moved the bytes, so the previous chunk's text columns are repointed.
                TextMoved(texts_.size() - 1);
            }
            expect = last.size + last.size / 16;
        }
        texts_.emplace_back();
        if (row != 0) texts_.back().Reserve(expect, &slab_);
    }
    for (Column& c : cols_) {
        // A new bitmap word starts as all ones, so this row and the 63 after it read null until
        // written; the other rows set their own bit.
        if ((row & 63) == 0) c.nulls.push_back(~std::uint64_t{0});
        else c.nulls.back() |= std::uint64_t{1} << (row & 63);
        const auto width = static_cast<std::size_t>(c.width);
        if (inChunk == 0 && !kept) {
            c.chunks.emplace_back();
            Chunk& fresh = c.chunks.back();
            if (c.text) fresh.text = texts_.back().data;
            // Chunks after the first take a full kChunkRows of slots from the slab at once and
            // never grow; the first starts with capacity 0.
            if (row != 0) {
                fresh.slots = slab_.Take(kChunkRows * width);
                fresh.capacity = kChunkRows;
            }
        }
        Chunk& chunk = c.chunks.back();
        // Capacity goes from 0 to 16 at row 0 and from 16 to 32 at row 16, doubling up to
        // kChunkRows; the old slots are copied, and replacing own frees the old heap block.
        if (inChunk == chunk.capacity) {
            // The first chunk grows, so that the many small tables stay small.
            const std::uint32_t cap = std::min(std::max<std::uint32_t>(16, chunk.capacity * 2), kChunkRows);
            auto grown = std::make_unique_for_overwrite<unsigned char[]>(cap * width);
            if (chunk.capacity) std::memcpy(grown.get(), chunk.slots, chunk.capacity * width);
            chunk.own = std::move(grown);
            chunk.slots = chunk.own.get();
            chunk.capacity = cap;
        }
    }
    return row;
}

unsigned char* RowStore::Slab::Take(std::size_t n) {
    constexpr std::size_t kHuge = kHugePage;
    // Rounded up to 64 bytes, so every piece starts 64-byte aligned within its block: a request of
    // 100 takes 128.
    n = (n + 63) & ~std::size_t{63};
    // When the last block lacks room, a new one is taken and the old block's remainder stays
    // unused; a block is at least 16 huge pages, larger only for a bigger request, rounded up to
    // whole pages.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < n) {
        const std::size_t size = std::max<std::size_t>(16 * kHuge, (n + kHuge - 1) / kHuge * kHuge);
        auto* p = static_cast<unsigned char*>(std::aligned_alloc(kHuge, size));
        if (!p) throw std::bad_alloc();
        AdviseHugePages(p, size);
        blocks_.push_back(Block{std::unique_ptr<unsigned char, Free>(p), size, 0});
    }
    Block& b = blocks_.back();
    unsigned char* p = b.data.get() + b.used;
    b.used += n;
    return p;
}

void RowStore::TextBuffer::Reserve(std::size_t n, Slab* slab) {
    if (n <= capacity) return;
    // At least 256 bytes, so a buffer's first short texts don't each grow it.
    n = std::max<std::size_t>(n, 256);
    std::unique_ptr<char[]> heap;
    char* grown;
    if (slab) {
        // An outgrown buffer stays behind in the slab: the reservation from
        // the chunk before is seldom outgrown.
        grown = reinterpret_cast<char*>(slab->Take(n));
    } else {
        heap = std::make_unique_for_overwrite<char[]>(n);
        grown = heap.get();
    }
    // Assigning own afterwards frees any previous heap buffer, so callers must copy views into the
    // old bytes first and repoint through TextMoved after.
    if (size) std::memcpy(grown, data, size);
    own = std::move(heap);
    data = grown;
    capacity = n;
}

void RowStore::TextBuffer::Fit() {
    if (capacity == size) return;
    auto fitted = std::make_unique_for_overwrite<char[]>(size);
    if (size) std::memcpy(fitted.get(), data, size);
    own = std::move(fitted);
    data = own.get();
    capacity = size;
}

void RowStore::ResetRow(std::uint32_t row) {
    // Slots keep their old bytes: with the null bit set they are never read.
    for (Column& c : cols_) c.nulls[row >> 6] |= std::uint64_t{1} << (row & 63);
}

void RowStore::CopyRow(std::uint32_t src, std::uint32_t dst) {
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        Column& c = cols_[i];
        const int col = static_cast<int>(i);
        if (IsNull(col, src)) {
            SetNull(col, dst);
        } else if (!c.text) {
            ClearNull(c, dst);
            std::memcpy(Slot(c, dst), Slot(c, src), static_cast<std::size_t>(c.width));
        } else if ((src >> kChunkBits) == (dst >> kChunkBits)) {
            // A stored text is never changed in place: rows of one chunk may share it.
            ClearNull(c, dst);
            std::memcpy(Slot(c, dst), Slot(c, src), 4);
        } else {
            // Offsets are relative to each chunk's own buffer, so a text from another chunk must
            // be copied into dst's buffer.
            SetText(col, dst, GetText(col, src));  // another chunk's buffer
        }
    }
}

void RowStore::Clear() {
    // A small table emptied to be filled again (a query reopened for every
    // record of an import) keeps its first chunk: taking it again would cost
    // a few allocations a column at every reopen. A large one gives its
    // memory back.
    const bool keep = rows_ <= kKeptRows && !cols_.empty() && !cols_.front().chunks.empty() &&
                      (!has_text_ || texts_.front().capacity <= kKeptTextBytes);
    // With keep, only chunk 0 remains (at most kKeptRows rows means no other chunk exists), still
    // pointing at texts_[0], whose bytes are dropped by setting size to 0.
    for (Column& c : cols_) {
        c.chunks.resize(keep ? 1 : 0);
        c.nulls.clear();
        if (!keep) c.nulls.shrink_to_fit();
    }
    texts_.resize(keep && has_text_ ? 1 : 0);
    if (!texts_.empty()) texts_.front().size = 0;
    // Slab blocks are freed only after the chunks that pointed into them were dropped.
    slab_.Clear();
    rows_ = 0;
}

void RowStore::SetText(int col, std::uint32_t row, std::string_view s) {
    Column& c = cols_[static_cast<std::size_t>(col)];
    ClearNull(c, row);
    const std::size_t chunk = row >> kChunkBits;
    TextBuffer& text = texts_[chunk];
    Slab* slab = chunk ? &slab_ : nullptr;
    // Offsets live in 4-byte slots, so the buffer may not pass UINT32_MAX less room for a prefix;
    // both tests are arranged so they cannot overflow themselves.
    if (s.size() > UINT32_MAX - 16 || text.size > UINT32_MAX - 16 - s.size())
        throw Error("Limite de texto do dataset atingido");
    // A rewritten text goes to the end of its chunk's buffer; the old bytes
    // stay behind until the table is emptied.
    std::string own;  // s may be a text of this buffer, which growing it frees
    // Ten bytes is the longest base-128 prefix of a 64-bit length. Example: capacity 256, size 250
    // and a 20-byte text need 280, so the buffer grows to max(512, 280) = 512.
    if (text.size + 10 + s.size() > text.capacity) {
        // Unsigned difference: a pointer below data wraps to a huge value, so one comparison tells
        // whether s lies inside the buffer.
        const auto at = reinterpret_cast<std::uintptr_t>(s.data()) - reinterpret_cast<std::uintptr_t>(text.data);
        if (!s.empty() && at < text.size) s = own.assign(s);
        text.Reserve(std::max(text.capacity * 2, text.size + 10 + s.size()), slab);
        TextMoved(chunk);
    }
    // The slot holds the offset of the prefix, not of the bytes; GetText decodes the prefix from
    // there.
    StoreAs<std::uint32_t>(Slot(c, row), static_cast<std::uint32_t>(text.size));
    char* out = text.data + text.size;
    std::size_t len = s.size();
    // Example: a 300-byte text gets the prefix 0xAC 0x02, that is 44 with the continuation bit,
    // then 2.
    do {
        auto b = static_cast<unsigned char>(len & 0x7Fu);
        len >>= 7;
        *out++ = static_cast<char>(len ? b | 0x80u : b);
    } while (len);
    if (!s.empty()) std::memcpy(out, s.data(), s.size());
    text.size = static_cast<std::size_t>(out - text.data) + s.size();
}

Variant RowStore::Get(int col, std::uint32_t row) const {
    if (IsNull(col, row)) return Variant();
    switch (cols_[static_cast<std::size_t>(col)].type) {
        case FieldType::String:
        case FieldType::Memo: return Variant(std::string(GetText(col, row)));
        case FieldType::Blob: return Variant::FromBlob(std::string(GetText(col, row)));
        // Booleans are stored as 1-byte integers, 1 for true.
        case FieldType::Boolean: return Variant(GetInt(col, row) != 0);
        case FieldType::Float: return Variant(GetFloat(col, row));
        case FieldType::DateTime: return Variant::FromDateTime(GetFloat(col, row));
        // Every integer width reads back as a 64-bit integer Variant.
        default: return Variant(static_cast<long long>(GetInt(col, row)));
    }
}

void RowStore::Set(int col, std::uint32_t row, const Variant& v) {
    if (v.IsNull()) {
        SetNull(col, row);
        return;
    }
    Column& c = cols_[static_cast<std::size_t>(col)];
    if (c.text) {
        // std::get throws if v holds neither a blob nor a string, so the caller must pass one of
        // these for a text column.
        SetText(col, row,
                v.Type() == VarType::Blob ? std::string_view(std::get<Variant::BlobValue>(v.v_).bytes)
                                          : std::string_view(std::get<std::string>(v.v_)));
        return;
    }
    ClearNull(c, row);
    unsigned char* p = Slot(c, row);
    switch (c.type) {
        case FieldType::Boolean: StoreAs<std::int8_t>(p, std::get<bool>(v.v_) ? 1 : 0); break;
        case FieldType::Float: StoreAs(p, std::get<double>(v.v_)); break;
        case FieldType::DateTime: StoreAs(p, std::get<Variant::DateTimeValue>(v.v_).t); break;
        // SetInt narrows to the column's width with static_cast, so 300 written to an Int8 column
        // is stored as 44.
        default: SetInt(c, row, std::get<std::int64_t>(v.v_));
    }
}

}  // namespace korva::data
