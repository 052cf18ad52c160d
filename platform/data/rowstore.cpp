#include "platform/data/rowstore.h"

#include <cstring>

namespace korva::data {

namespace {
int WidthOf(FieldType t) {
    switch (t) {
        case FieldType::Int8:
        case FieldType::Boolean: return 1;
        case FieldType::Int16: return 2;
        case FieldType::Int32: return 4;
        case FieldType::Int64:
        case FieldType::Float:
        case FieldType::DateTime: return 8;
        default: return 0;
    }
}
}  // namespace

RowStore::RowStore(const std::vector<FieldType>& types) {
    cols_.reserve(types.size());
    for (FieldType t : types) {
        Column c;
        c.type = t;
        c.width = WidthOf(t);
        cols_.push_back(std::move(c));
    }
}

std::uint32_t RowStore::AddRow() {
    std::uint32_t row = rows_++;
    for (Column& c : cols_) {
        if ((row & 63) == 0) c.nulls.push_back(~std::uint64_t{0});
        else c.nulls.back() |= std::uint64_t{1} << (row & 63);
        if (c.width) c.fixed.resize(c.fixed.size() + static_cast<std::size_t>(c.width));
        else {
            c.off.push_back(c.arena.size());
            c.len.push_back(0);
        }
    }
    return row;
}

void RowStore::Clear() {
    for (Column& c : cols_) {
        c.fixed.clear();
        c.nulls.clear();
        c.arena.clear();
        c.off.clear();
        c.len.clear();
    }
    rows_ = 0;
}

std::int64_t RowStore::GetInt(int col, std::uint32_t row) const {
    const Column& c = cols_[static_cast<std::size_t>(col)];
    const unsigned char* p = c.fixed.data() + std::size_t{row} * static_cast<std::size_t>(c.width);
    switch (c.type) {
        case FieldType::Int8:
        case FieldType::Boolean: {
            std::int8_t v;
            std::memcpy(&v, p, 1);
            return v;
        }
        case FieldType::Int16: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case FieldType::Int32: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: {
            std::int64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
    }
}

double RowStore::GetFloat(int col, std::uint32_t row) const {
    const Column& c = cols_[static_cast<std::size_t>(col)];
    double v;
    std::memcpy(&v, c.fixed.data() + std::size_t{row} * 8, 8);
    return v;
}

std::string_view RowStore::GetText(int col, std::uint32_t row) const {
    const Column& c = cols_[static_cast<std::size_t>(col)];
    return std::string_view(c.arena).substr(c.off[row], c.len[row]);
}

Variant RowStore::Get(int col, std::uint32_t row) const {
    if (IsNull(col, row)) return Variant();
    switch (cols_[static_cast<std::size_t>(col)].type) {
        case FieldType::String:
        case FieldType::Memo: return Variant(std::string(GetText(col, row)));
        case FieldType::Blob: return Variant::FromBlob(std::string(GetText(col, row)));
        case FieldType::Boolean: return Variant(GetInt(col, row) != 0);
        case FieldType::Float: return Variant(GetFloat(col, row));
        case FieldType::DateTime: return Variant::FromDateTime(GetFloat(col, row));
        default: return Variant(static_cast<long long>(GetInt(col, row)));
    }
}

void RowStore::Set(int col, std::uint32_t row, const Variant& v) {
    Column& c = cols_[static_cast<std::size_t>(col)];
    std::uint64_t bit = std::uint64_t{1} << (row & 63);
    if (v.IsNull()) {
        c.nulls[row >> 6] |= bit;
        if (!c.width) c.len[row] = 0;
        return;
    }
    c.nulls[row >> 6] &= ~bit;
    if (!c.width) {
        std::string_view s = v.Type() == VarType::Blob ? std::string_view(std::get<Variant::BlobValue>(v.v_).bytes)
                                                       : std::string_view(std::get<std::string>(v.v_));
        // A rewritten text that fits stays in place; a longer one goes to the end.
        if (s.size() > c.len[row] || c.off[row] + c.len[row] > c.arena.size()) {
            c.off[row] = c.arena.size();
            c.arena.append(s);
        } else {
            std::memcpy(c.arena.data() + c.off[row], s.data(), s.size());
        }
        c.len[row] = static_cast<std::uint32_t>(s.size());
        return;
    }
    unsigned char* p = c.fixed.data() + std::size_t{row} * static_cast<std::size_t>(c.width);
    switch (c.type) {
        case FieldType::Boolean: {
            std::int8_t b = std::get<bool>(v.v_) ? 1 : 0;
            std::memcpy(p, &b, 1);
            break;
        }
        case FieldType::Float: {
            double d = std::get<double>(v.v_);
            std::memcpy(p, &d, 8);
            break;
        }
        case FieldType::DateTime: {
            double d = std::get<Variant::DateTimeValue>(v.v_).t;
            std::memcpy(p, &d, 8);
            break;
        }
        default: {
            std::int64_t i = std::get<std::int64_t>(v.v_);
            if (c.width == 1) {
                auto x = static_cast<std::int8_t>(i);
                std::memcpy(p, &x, 1);
            } else if (c.width == 2) {
                auto x = static_cast<std::int16_t>(i);
                std::memcpy(p, &x, 2);
            } else if (c.width == 4) {
                auto x = static_cast<std::int32_t>(i);
                std::memcpy(p, &x, 4);
            } else {
                std::memcpy(p, &i, 8);
            }
        }
    }
}

}  // namespace korva::data
