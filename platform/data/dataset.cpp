#include "platform/data/dataset.h"

#include <algorithm>
#include <cstring>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/memtable.h"
#include "platform/data/rowstore.h"

namespace korva::data {

namespace {

// Setting bit 5 of every byte folds the case of the letters (and maps a few
// other characters onto each other, which only costs a comparison), eight
// bytes at a time: names are looked up for every value read or written.
std::uint64_t NameHash(std::string_view s) {
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ (w | kFold)) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    if (i < s.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        h = (h ^ (w | kFold)) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

bool SameName(const std::string& name, std::string_view s) {
    return (name.size() == s.size() && std::memcmp(name.data(), s.data(), s.size()) == 0) ||
           utf8::SameText(name, s);
}

}  // namespace

// --- field definitions -------------------------------------------------------

void FieldDefs::Add(std::string_view name, FieldType type, int size, bool required) {
    defs_.push_back(FieldDef{std::string(name), type, size, required});
}

int FieldDefs::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (utf8::SameText(defs_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

bool UpdateRecord::Changed(int field) const {
    auto i = static_cast<std::size_t>(field);
    if (Kind == UpdateKind::Insert) return true;
    if (Kind == UpdateKind::Delete) return false;
    return !(OldValues.at(i) == NewValues.at(i));
}

// --- the dataset -------------------------------------------------------------

DataSet::DataSet() = default;
DataSet::~DataSet() = default;

void DataSet::Fail(std::string_view message) const {
    throw DataSetError(name_.empty() ? std::string(message) : name_ + ": " + std::string(message));
}

void DataSet::CheckActive() const {
    if (!Active()) Fail("Não é possível executar esta operação em um dataset fechado");
}

bool DataSet::HasRecord() const {
    return state_ != DataSetState::Inactive && cur_ >= 0 && static_cast<std::size_t>(cur_) < order_.size();
}

std::uint32_t DataSet::CurrentRow() const { return order_[static_cast<std::size_t>(cur_)]; }

void DataSet::SetActive(bool v) {
    if (v) Open();
    else Close();
}

void DataSet::CreateFields() {
    std::vector<std::unique_ptr<Field>> old = std::move(fields_.items_);
    fields_.items_.clear();
    std::vector<FieldType> types;
    for (const FieldDef& d : fieldDefs_) {
        std::unique_ptr<Field> f;
        for (auto& o : old) {
            if (o && utf8::SameText(o->name_, d.Name)) {
                f = std::move(o);
                break;
            }
        }
        const int index = static_cast<int>(fields_.items_.size());
        if (!f) {
            f = std::make_unique<Field>(*this, index, d.Name, d.DataType, d.Size);
            f->required_ = d.Required;
        }
        f->index_ = index;
        f->type_ = d.DataType;
        f->size_ = d.DataType == FieldType::String ? d.Size : 0;
        types.push_back(d.DataType);
        fields_.items_.push_back(std::move(f));
    }

    std::size_t cap = 4;
    while (cap < types.size() * 2) cap *= 2;
    lookup_.assign(cap, -1);
    lookupHash_.assign(cap, 0);
    for (std::size_t i = 0; i < fields_.items_.size(); ++i) {
        const std::string& name = fields_.items_[i]->name_;
        if (FindFieldByHash(name)) Fail("Campo '" + name + "' definido mais de uma vez");
        std::uint64_t h = NameHash(name);
        std::size_t slot = h & (cap - 1);
        while (lookup_[slot] >= 0) slot = (slot + 1) & (cap - 1);
        lookup_[slot] = static_cast<std::int32_t>(i);
        lookupHash_[slot] = h;
    }

    for (auto& set : nameCache_) set[0] = set[1] = {};
    store_ = std::make_unique<RowStore>(types);
    order_.clear();
    buffer_.assign(types.size(), Variant());
    bufNull_.assign(types.size(), 1);
    blobMod_.assign(types.size(), 0);
}

Field* DataSet::FindField(std::string_view name) const {
    const auto addr = reinterpret_cast<std::uintptr_t>(name.data());
    NameCacheEntry* set = nameCache_[((addr * 0x9E3779B97F4A7C15ull) >> 58) & (kNameCacheSets - 1)];
    for (int way = 0; way < 2; ++way) {
        const NameCacheEntry& e = set[way];
        // The address alone proves nothing (a caller's buffer is reused for
        // other names): the bytes are compared too.
        if (e.data == name.data() && e.size == name.size() &&
            std::memcmp(e.field->name_.data(), name.data(), name.size()) == 0)
            return e.field;
    }
    Field* f = FindFieldByHash(name);
    if (f && f->name_.size() == name.size() && std::memcmp(f->name_.data(), name.data(), name.size()) == 0) {
        set[1] = set[0];
        set[0] = {name.data(), name.size(), f};
    }
    return f;
}

Field* DataSet::FindFieldByHash(std::string_view name) const {
    if (lookup_.empty()) return nullptr;
    const std::uint64_t h = NameHash(name);
    const std::size_t mask = lookup_.size() - 1;
    for (std::size_t slot = h & mask; lookup_[slot] >= 0; slot = (slot + 1) & mask) {
        if (lookupHash_[slot] != h) continue;
        Field* f = fields_.items_[static_cast<std::size_t>(lookup_[slot])].get();
        if (SameName(f->name_, name)) return f;
    }
    return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
    if (Field* f = FindField(name)) return *f;
    std::string msg = "Campo '" + std::string(name) + "' não encontrado";
    throw FieldNotFound(name_.empty() ? msg : name_ + ": " + msg);
}

std::vector<std::string> DataSet::GetFieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.items_.size());
    for (const auto& f : fields_.items_) names.push_back(f->name_);
    return names;
}

void DataSet::DoOpen() {
    if (fieldDefs_.Count() == 0) Fail("Não é possível abrir um dataset sem campos");
    CreateFields();
}

void DataSet::DoWriteChange(const UpdateRecord&) { writesNothing_ = true; }

void DataSet::DoRefreshRecord(std::vector<Variant>&) { Fail("O registro não tem origem de onde ser lido de novo"); }

void DataSet::LoadRow(const std::vector<Variant>& values) {
    if (values.size() != fields_.items_.size()) Fail("Linha com número de colunas diferente dos campos");
    std::uint32_t row = store_->AddRow();
    for (std::size_t i = 0; i < values.size(); ++i)
        store_->Set(static_cast<int>(i), row, fields_.items_[i]->Coerce(values[i]));
    order_.push_back(row);
}

void DataSet::ClearRows() {
    if (store_) store_->Clear();
    order_.clear();
    log_.clear();
    logIndex_.clear();
    orderSnapshot_.clear();
    haveSnapshot_ = false;
    if (EditingBuffer()) state_ = DataSetState::Browse;
    modified_ = false;
    cur_ = 0;
    eof_ = bof_ = true;
}

void DataSet::Open() {
    if (Active()) return;
    Fire(BeforeOpen);
    try {
        DoOpen();
    } catch (...) {
        ClearRows();
        throw;
    }
    state_ = DataSetState::Browse;
    cur_ = 0;
    bof_ = true;
    eof_ = order_.empty();
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void DataSet::Close() {
    if (!Active()) return;
    Fire(BeforeClose);
    DoClose();
    ClearRows();
    state_ = DataSetState::Inactive;
    Fire(AfterClose);
}

void DataSet::CheckBrowseMode() {
    CheckActive();
    if (EditingBuffer()) {
        if (modified_) Post();
        else Cancel();
    }
}

bool DataSet::IsEmpty() const { return order_.empty(); }
int DataSet::RecordCount() const { return static_cast<int>(order_.size()); }

int DataSet::RecNo() const {
    if (state_ == DataSetState::Insert) return insertPos_ + 1;
    return HasRecord() ? cur_ + 1 : 0;
}

void DataSet::ScrollTo(int pos, bool eof, bool bof) {
    cur_ = pos;
    eof_ = eof;
    bof_ = bof;
}

void DataSet::First() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    ScrollTo(0, order_.empty(), true);
    Fire(AfterScroll);
}

void DataSet::Last() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    ScrollTo(order_.empty() ? 0 : static_cast<int>(order_.size()) - 1, true, order_.empty());
    Fire(AfterScroll);
}

void DataSet::Next() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    if (eof_) return;
    if (static_cast<std::size_t>(cur_) + 1 < order_.size()) ScrollTo(cur_ + 1, false, false);
    else eof_ = true;
    Fire(AfterScroll);
}

void DataSet::Prior() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    if (bof_) return;
    if (cur_ > 0) ScrollTo(cur_ - 1, false, false);
    else bof_ = true;
    Fire(AfterScroll);
}

void DataSet::SetRecNo(int v) {
    CheckBrowseMode();
    if (order_.empty()) return;
    int pos = std::clamp(v, 1, RecordCount()) - 1;
    if (pos == cur_) return;
    Fire(BeforeScroll);
    ScrollTo(pos, false, false);
    Fire(AfterScroll);
}

void DataSet::BeginInsert(bool append) {
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    savedCur_ = cur_;
    savedEof_ = eof_;
    savedBof_ = bof_;
    insertPos_ = append ? RecordCount() : (HasRecord() ? cur_ : 0);
    std::fill(bufNull_.begin(), bufNull_.end(), 1);
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    state_ = DataSetState::Insert;
    modified_ = false;
    try {
        Fire(OnNewRecord);
    } catch (...) {
        state_ = DataSetState::Browse;
        ScrollTo(savedCur_, savedEof_, savedBof_);
        throw;
    }
    // Defaults of OnNewRecord alone do not make the record worth posting.
    modified_ = false;
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void DataSet::Append() { BeginInsert(true); }
void DataSet::Insert() { BeginInsert(false); }

void DataSet::Edit() {
    CheckActive();
    if (EditingBuffer()) return;
    if (order_.empty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    const std::uint32_t row = CurrentRow();
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        bufNull_[i] = store_->IsNull(static_cast<int>(i), row);
        if (!bufNull_[i]) buffer_[i] = store_->Get(static_cast<int>(i), row);
    }
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    state_ = DataSetState::Edit;
    modified_ = false;
    Fire(AfterEdit);
}

Variant DataSet::ReadStored(int field) const {
    if (!HasRecord()) return Variant();
    return store_->Get(field, CurrentRow());
}

Variant DataSet::ReadCurrent(int field) const {
    if (EditingBuffer()) return BufferValue(static_cast<std::size_t>(field));
    return ReadStored(field);
}

void DataSet::CheckEditing() const {
    if (!EditingBuffer()) Fail("Dataset não está em modo de edição ou inserção");
}

void DataSet::WriteCurrent(int field, Variant v) {
    CheckEditing();
    auto i = static_cast<std::size_t>(field);
    bufNull_[i] = v.IsNull();
    if (!bufNull_[i]) buffer_[i] = std::move(v);
    if (IsBlobType(fields_.items_[i]->type_)) blobMod_[i] = 1;
    modified_ = true;
}

template <typename T>
void DataSet::WriteScalar(int field, T v) {
    CheckEditing();
    auto i = static_cast<std::size_t>(field);
    if (auto* slot = std::get_if<T>(&buffer_[i].v_)) *slot = v;
    else buffer_[i].v_ = v;
    bufNull_[i] = 0;
    modified_ = true;
}
template void DataSet::WriteScalar(int, bool);
template void DataSet::WriteScalar(int, std::int64_t);
template void DataSet::WriteScalar(int, double);
template void DataSet::WriteScalar(int, Variant::DateTimeValue);

void DataSet::WriteText(int field, std::string_view v) {
    CheckEditing();
    auto i = static_cast<std::size_t>(field);
    if (auto* s = std::get_if<std::string>(&buffer_[i].v_)) s->assign(v);
    else buffer_[i] = Variant(v);
    bufNull_[i] = 0;
    if (IsBlobType(fields_.items_[i]->type_)) blobMod_[i] = 1;
    modified_ = true;
}

const std::vector<Variant>* DataSet::LoggedOld(std::uint32_t row) const {
    auto it = logIndex_.find(row);
    if (it == logIndex_.end()) return nullptr;
    const LogEntry& e = log_[it->second];
    return e.kind == UpdateKind::Insert ? nullptr : &e.old;
}

std::vector<Variant> DataSet::StoredRow(std::uint32_t row) const {
    std::vector<Variant> v(fields_.items_.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = store_->Get(static_cast<int>(i), row);
    return v;
}

UpdateRecord DataSet::MakeUpdate(UpdateKind kind, std::uint32_t row, bool fromBuffer) const {
    UpdateRecord u;
    u.Kind = kind;
    const std::size_t n = fields_.items_.size();
    if (kind == UpdateKind::Insert) u.OldValues.assign(n, Variant());
    else if (const std::vector<Variant>* old = LoggedOld(row)) u.OldValues = *old;
    else u.OldValues = StoredRow(row);
    if (kind == UpdateKind::Delete) {
        u.NewValues.assign(n, Variant());
    } else if (fromBuffer) {
        u.NewValues.resize(n);
        for (std::size_t i = 0; i < n; ++i) u.NewValues[i] = BufferValue(i);
    } else {
        u.NewValues = StoredRow(row);
    }
    return u;
}

void DataSet::Snapshot() {
    if (haveSnapshot_) return;
    orderSnapshot_ = order_;
    haveSnapshot_ = true;
}

void DataSet::LogChange(UpdateKind kind, std::uint32_t row, const std::vector<Variant>* old) {
    auto it = logIndex_.find(row);
    if (it != logIndex_.end()) {
        LogEntry& e = log_[it->second];
        if (kind == UpdateKind::Delete) {
            if (e.kind == UpdateKind::Insert) {
                // Inserted and deleted before being applied: nothing to write.
                e.live = false;
                logIndex_.erase(it);
            } else {
                e.kind = UpdateKind::Delete;
            }
        }
        return;  // a second change of a logged row keeps its first original
    }
    LogEntry e{kind, row, true, {}};
    if (old) e.old = *old;
    logIndex_.emplace(row, log_.size());
    log_.push_back(std::move(e));
}

void DataSet::Post() {
    CheckActive();
    if (!EditingBuffer()) Fail("Dataset não está em modo de edição ou inserção");
    Fire(BeforePost);
    if (!EditingBuffer()) return;  // BeforePost cancelled the record
    for (const auto& f : fields_.items_)
        if (f->required_ && bufNull_[static_cast<std::size_t>(f->index_)])
            Fail("Campo '" + f->name_ + "' deve ter um valor");

    const bool writes = !cachedUpdates_ && !writesNothing_;
    if (state_ == DataSetState::Insert) {
        if (writes) DoWriteChange(MakeUpdate(UpdateKind::Insert, 0, true));
        if (cachedUpdates_) Snapshot();
        const std::uint32_t row = store_->AddRow();
        StoreBuffer(row);
        order_.insert(order_.begin() + insertPos_, row);
        ScrollTo(insertPos_, false, false);
        if (cachedUpdates_) LogChange(UpdateKind::Insert, row, nullptr);
    } else {
        const std::uint32_t row = CurrentRow();
        if (writes) DoWriteChange(MakeUpdate(UpdateKind::Modify, row, true));
        if (cachedUpdates_) {
            Snapshot();
            if (!logIndex_.count(row)) {
                const std::vector<Variant> old = StoredRow(row);
                LogChange(UpdateKind::Modify, row, &old);
            }
        }
        StoreBuffer(row);
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    Fire(AfterPost);
}

void DataSet::StoreBuffer(std::uint32_t row) {
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        const int col = static_cast<int>(i);
        if (bufNull_[i]) store_->SetNull(col, row);
        else if (const auto* text = std::get_if<std::string>(&buffer_[i].v_)) store_->SetText(col, row, *text);
        else store_->Set(col, row, buffer_[i]);
    }
}

void DataSet::Cancel() {
    if (!EditingBuffer()) return;
    Fire(BeforeCancel);
    if (state_ == DataSetState::Insert) ScrollTo(savedCur_, savedEof_, savedBof_);
    state_ = DataSetState::Browse;
    modified_ = false;
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    Fire(AfterCancel);
}

void DataSet::Delete() {
    CheckActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (order_.empty()) Fail("Não é possível executar esta operação em um dataset vazio");
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    const std::uint32_t row = CurrentRow();
    if (!cachedUpdates_ && !writesNothing_) DoWriteChange(MakeUpdate(UpdateKind::Delete, row, false));
    if (cachedUpdates_) {
        Snapshot();
        if (!logIndex_.count(row)) {
            const std::vector<Variant> old = StoredRow(row);
            LogChange(UpdateKind::Delete, row, &old);
        } else {
            LogChange(UpdateKind::Delete, row, nullptr);
        }
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    const bool wasLast = static_cast<std::size_t>(cur_) + 1 == order_.size();
    order_.erase(order_.begin() + cur_);
    if (wasLast) ScrollTo(order_.empty() ? 0 : cur_ - 1, true, order_.empty());
    else ScrollTo(cur_, false, false);
    Fire(AfterDelete);
    Fire(AfterScroll);
}

void DataSet::RefreshRecord() {
    CheckBrowseMode();
    if (!HasRecord()) return;
    std::vector<Variant> values(fields_.items_.size());
    DoRefreshRecord(values);
    if (values.size() != fields_.items_.size()) Fail("Linha com número de colunas diferente dos campos");
    std::vector<Variant> coerced(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) coerced[i] = fields_.items_[i]->Coerce(values[i]);
    const std::uint32_t row = CurrentRow();
    for (std::size_t i = 0; i < coerced.size(); ++i) store_->Set(static_cast<int>(i), row, coerced[i]);
}

// --- cached updates ----------------------------------------------------------

void DataSet::SetCachedUpdates(bool v) {
    if (v == cachedUpdates_) return;
    if (!v && UpdatesPending()) Fail("Há alterações pendentes no cache");
    cachedUpdates_ = v;
}

bool DataSet::UpdatesPending() const { return !logIndex_.empty(); }

void DataSet::ApplyUpdates(UpdateWriter& writer) {
    CheckBrowseMode();
    for (const LogEntry& e : log_) {
        if (!e.live) continue;
        writer.WriteUpdate(*this, MakeUpdate(e.kind, e.row, false));
    }
}

void DataSet::CommitUpdates() {
    log_.clear();
    logIndex_.clear();
    orderSnapshot_.clear();
    haveSnapshot_ = false;
}

void DataSet::CancelUpdates() {
    if (EditingBuffer()) Cancel();
    if (!haveSnapshot_) return;
    for (const LogEntry& e : log_) {
        if (!e.live || e.old.empty()) continue;
        for (std::size_t i = 0; i < e.old.size(); ++i) store_->Set(static_cast<int>(i), e.row, e.old[i]);
    }
    order_ = std::move(orderSnapshot_);
    CommitUpdates();
    const int n = RecordCount();
    if (cur_ >= n) cur_ = n > 0 ? n - 1 : 0;
    eof_ = bof_ = n == 0;
}

// --- memory table ------------------------------------------------------------

void MemTable::EmptyDataSet() {
    CheckActive();
    ClearRows();
}

}  // namespace korva::data
