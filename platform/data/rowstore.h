#pragma once
// Column storage of a dataset's rows: one typed column a field, with a null
// bitmap, texts packed in one buffer a column. Rows are never moved; the
// dataset keeps the order of positions separately, so a deleted or cancelled
// row can come back as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/field.h"
#include "platform/data/variant.h"

namespace korva::data {

class RowStore {
public:
    explicit RowStore(const std::vector<FieldType>& types);

    std::uint32_t Rows() const { return rows_; }
    // A new row, every column null.
    std::uint32_t AddRow();
    void Clear();

    bool IsNull(int col, std::uint32_t row) const {
        const Column& c = cols_[static_cast<std::size_t>(col)];
        return (c.nulls[row >> 6] >> (row & 63)) & 1u;
    }
    std::int64_t GetInt(int col, std::uint32_t row) const;
    double GetFloat(int col, std::uint32_t row) const;  // Float and DateTime
    std::string_view GetText(int col, std::uint32_t row) const;
    Variant Get(int col, std::uint32_t row) const;
    // v is null or already of the column's storage type (Field::Coerce).
    void Set(int col, std::uint32_t row, const Variant& v);

private:
    struct Column {
        FieldType type;
        int width;  // bytes a value; 0 for texts and blobs
        std::vector<unsigned char> fixed;
        std::vector<std::uint64_t> nulls;
        std::string arena;
        std::vector<std::uint64_t> off;
        std::vector<std::uint32_t> len;
    };
    std::vector<Column> cols_;
    std::uint32_t rows_ = 0;
};

}  // namespace korva::data
