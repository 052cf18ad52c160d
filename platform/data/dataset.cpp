/*
 * An in-memory table of records whose values live in a RowStore addressed by row ids, with order_
 * holding the visible order and a cursor (cur_, eof_, bof_) moving over it. Edit and Insert work
 * on a fresh copy row. Post puts that row into order_ and either hands the change to DoWriteChange
 * at once or, with cached updates, records it in a log keyed by row id that keeps the first
 * original row, for ApplyUpdates, CommitUpdates or CancelUpdates to act on later. Rows that are no
 * longer referenced go to a spare list that NewRow reuses, and fields are rebuilt from their
 * definitions on open and found by name through a case-folding hash table placed behind a
 * two-entry cache.
 */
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
    // Names equal under SameText differ only in bit 5 of their letters, so they always hash alike,
    // which lets the table find a name in any case; the length seeds the hash, so names of
    // different lengths start from different values.
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ (w | kFold)) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    // The last one to seven bytes go into a zeroed word before they are mixed in.
    if (i < s.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        h = (h ^ (w | kFold)) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

// Exact bytes are tried first as the common case; SameText settles a name spelt in another case.
bool SameName(const std::string& name, std::string_view s) {
    return (name.size() == s.size() && std::memcmp(name.data(), s.data(), s.size()) == 0) ||
           utf8::SameText(name, s);
}

}  // namespace

// --- field definitions -------------------------------------------------------

void FieldDefs::Add(std::string_view name, FieldType type, int size, bool required) {
    defs_.push_back(FieldDef{std::string(name), type, size, required});
}

// A linear, case-insensitive search: the first match wins, and -1 means there is none.
int FieldDefs::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (utf8::SameText(defs_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

// An inserted record counts every field as changed and a deleted one counts none; at() throws on
// an index past the values.
bool UpdateRecord::Changed(int field) const {
    auto i = static_cast<std::size_t>(field);
    if (Kind == UpdateKind::Insert) return true;
    if (Kind == UpdateKind::Delete) return false;
    return !(OldValues.at(i) == NewValues.at(i));
}

// --- the dataset -------------------------------------------------------------

DataSet::DataSet() = default;
DataSet::~DataSet() = default;

// Raises DataSetError, prefixed with the dataset's name when it has one.
void DataSet::Fail(std::string_view message) const {
    throw DataSetError(name_.empty() ? std::string(message) : name_ + ": " + std::string(message));
}

// Looked up by case-insensitive name; a missing parameter raises instead of giving an empty value.
Variant DataSet::ParamValue(std::string_view name) {
    for (const auto& [n, v] : paramValues_)
        if (utf8::SameText(n, name)) return v;
    Fail("Parâmetro '" + std::string(name) + "' não encontrado");
}

// Replaces the value of a name already present in any case, keeping its first spelling; otherwise
// the name is appended.
void DataSet::SetParamValue(std::string_view name, const Variant& value) {
    for (auto& [n, v] : paramValues_)
        if (utf8::SameText(n, name)) {
            v = value;
            return;
        }
    paramValues_.emplace_back(std::string(name), value);
}

void DataSet::CheckActive() const {
    if (!Active()) Fail("Não é possível executar esta operação em um dataset fechado");
}

void DataSet::SetActive(bool v) {
    if (v) Open();
    else Close();
}

void DataSet::CreateFields() {
    // IndexOf returns the first definition of a name, so a later one spelt in any case gives an
    // earlier index and is refused before anything is rebuilt.
    for (int i = 0; i < fieldDefs_.Count(); ++i)
        if (fieldDefs_.IndexOf(fieldDefs_[i].Name) != i)
            Fail("Campo '" + fieldDefs_[i].Name + "' definido mais de uma vez");
    // The cache points at fields that may go now.
    for (auto& set : nameCache_) set[0] = set[1] = {};
    // A field whose name is still defined moves out of old as the same object, so pointers to it
    // stay valid; the others are destroyed when old goes out of scope.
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
        // A reused field takes its new position, spelling and type; only string fields keep a
        // size.
        f->index_ = index;
        f->name_ = d.Name;
        f->type_ = d.DataType;
        f->size_ = d.DataType == FieldType::String ? d.Size : 0;
        types.push_back(d.DataType);
        fields_.items_.push_back(std::move(f));
    }

    // The table size is a power of two and at least twice the field count, so the mask works and
    // an empty slot always ends a probe; 5 fields give 16 slots.
    std::size_t cap = 4;
    while (cap < types.size() * 2) cap *= 2;
    lookup_.assign(cap, -1);
    lookupHash_.assign(cap, 0);
    for (std::size_t i = 0; i < fields_.items_.size(); ++i) {
        const std::string& name = fields_.items_[i]->name_;
        std::uint64_t h = NameHash(name);
        std::size_t slot = h & (cap - 1);
        while (lookup_[slot] >= 0) slot = (slot + 1) & (cap - 1);
        lookup_[slot] = static_cast<std::int32_t>(i);
        lookupHash_[slot] = h;
    }

    // The new store for the new column types holds no rows, so the visible order and the spare
    // list are emptied with it; fields are bound only once the store exists.
    store_ = std::make_unique<RowStore>(types);
    for (auto& f : fields_.items_) f->BindColumn();
    order_.clear();
    spare_.clear();
    blobMod_.assign(types.size(), 0);
}

Field* DataSet::FindFieldSlow(std::string_view name) const {
    // An entry is picked by the address of the caller's text and must match both address and
    // bytes, so a buffer reused for another name misses; a hit in the second entry is swapped to
    // the front.
    NameCacheEntry* set = nameCache_[CacheSet(name.data())];
    NameCacheEntry& second = set[1];
    if (second.field && second.data == name.data() && second.size == name.size() && SameBytes(second.name, name.data(), name.size())) {
        std::swap(set[0], set[1]);
        return set[0].field;
    }
    // On a miss the hash table decides; an exactly spelt result becomes the first entry, the old
    // first moves to second and the old second is dropped.
    Field* f = FindFieldByHash(name);
    // Only an exact spelling is cached, so that a cached name compares by its bytes.
    if (f && f->name_.size() == name.size() && SameBytes(f->name_.data(), name.data(), name.size())) {
        set[1] = set[0];
        set[0] = {name.data(), name.size(), f->name_.data(), f};
    }
    return f;
}

void DataSet::NotFound(std::string_view name) const {
    std::string msg = "Campo '" + std::string(name) + "' não encontrado";
    throw FieldNotFound(name_.empty() ? msg : name_ + ": " + msg);
}

void DataSet::NotEditing() const { Fail("Dataset não está em modo de edição ou inserção"); }

Field* DataSet::FindFieldByHash(std::string_view name) const {
    // The table is empty until the first CreateFields.
    if (lookup_.empty()) return nullptr;
    const std::uint64_t h = NameHash(name);
    const std::size_t mask = lookup_.size() - 1;
    // Probes until an empty slot is reached; the stored hash screens out most slots before any
    // names are compared.
    for (std::size_t slot = h & mask; lookup_[slot] >= 0; slot = (slot + 1) & mask) {
        if (lookupHash_[slot] != h) continue;
        Field* f = fields_.items_[static_cast<std::size_t>(lookup_[slot])].get();
        if (SameName(f->name_, name)) return f;
    }
    return nullptr;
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

// The base class writes nowhere; the flag makes Post and Delete stop building updates for it after
// the first call.
void DataSet::DoWriteChange(const UpdateRecord&) { writesNothing_ = true; }

void DataSet::DoRefreshRecord(std::vector<Variant>&) { Fail("O registro não tem origem de onde ser lido de novo"); }

void DataSet::LoadRow(const std::vector<Variant>& values) {
    if (values.size() != fields_.items_.size()) Fail("Linha com número de colunas diferente dos campos");
    // Values go in field order; the new row joins order_ only once every field has accepted its
    // value.
    const std::uint32_t row = NewRow();
    try {
        for (std::size_t i = 0; i < values.size(); ++i) fields_.items_[i]->Load(row, values[i]);
    } catch (...) {
        // A value the field refuses: the row never joins the table.
        Release(row);
        throw;
    }
    order_.push_back(row);
}

// A released row id is reused after its values are reset; otherwise the store grows by one row.
std::uint32_t DataSet::NewRow() {
    if (spare_.empty()) return store_->AddRow();
    const std::uint32_t row = spare_.back();
    spare_.pop_back();
    store_->ResetRow(row);
    return row;
}

// The row stays in the store; its id waits here for NewRow.
void DataSet::Release(std::uint32_t row) { spare_.push_back(row); }

// Drops every row, the update log and its snapshot; an edit in progress ends without events, and
// the cursor is left at 0 with eof and bof set.
void DataSet::ClearRows() {
    if (store_) store_->Clear();
    order_.clear();
    spare_.clear();
    log_.clear();
    logIndex_.clear();
    orderSnapshot_.clear();
    haveSnapshot_ = false;
    if (Editing()) state_ = DataSetState::Browse;
    modified_ = false;
    cur_ = 0;
    eof_ = bof_ = true;
}

void DataSet::Open() {
    if (Active()) return;
    Fire(BeforeOpen);
    // A failed open leaves no rows behind and does not change the state.
    try {
        DoOpen();
    } catch (...) {
        ClearRows();
        throw;
    }
    state_ = DataSetState::Browse;
    cur_ = 0;
    bof_ = true;
    // bof is always set on open; eof is set only when no rows were loaded.
    eof_ = order_.empty();
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void DataSet::Close() {
    if (!Active()) return;
    Fire(BeforeClose);
    // Close calls neither Post nor Cancel: ClearRows drops any edit in progress.
    DoClose();
    ClearRows();
    state_ = DataSetState::Inactive;
    Fire(AfterClose);
}

void DataSet::CheckBrowseMode() {
    CheckActive();
    // Any move first ends an edit: a changed record is posted and an unchanged one is cancelled.
    if (Editing()) {
        if (modified_) Post();
        else Cancel();
    }
}

int DataSet::RecordCount() const { return static_cast<int>(order_.size()); }

Variant DataSet::ValueAt(int recno, int field) const {
    if (state_ == DataSetState::Inactive || field < 0 || field >= fields_.Count()) return {};
    // recno is 1-based; during Edit the current record reads from the copy being edited, and an
    // inactive set, a bad field or an out-of-range recno gives an empty Variant.
    if (state_ == DataSetState::Edit && recno == cur_ + 1) return store_->Get(field, editRow_);
    if (recno < 1 || static_cast<std::size_t>(recno) > order_.size()) return {};
    return store_->Get(field, order_[static_cast<std::size_t>(recno - 1)]);
}

int DataSet::RecNo() const {
    // While inserting, the number is the position the new record will take.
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
    // At eof (and at bof in Prior) the cursor stays put and AfterScroll does not fire; at the last
    // row Next only sets eof_.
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
    // Clamped: with 10 records, 25 goes to the last and 0 to the first; no events fire when the
    // cursor is already there.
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
    // The cursor is saved so that a cancelled insert or a failing OnNewRecord can put it back.
    savedCur_ = cur_;
    savedEof_ = eof_;
    savedBof_ = bof_;
    // Append places the record after the last one; Insert places it at the current record, or at 0
    // when there is none.
    insertPos_ = append ? RecordCount() : (HasRecord() ? cur_ : 0);
    editRow_ = NewRow();
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    // The state is already Insert when OnNewRecord fires, so that handler works on the new record.
    state_ = DataSetState::Insert;
    modified_ = false;
    try {
        Fire(OnNewRecord);
    } catch (...) {
        Release(editRow_);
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
    if (Editing()) return;
    // An empty dataset has nothing to edit, so Edit starts an insert instead.
    if (order_.empty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    // Changes go to a copy: the current row stays untouched until Post swaps the copy in, and
    // Cancel only drops the copy.
    editRow_ = NewRow();
    store_->CopyRow(CurrentRow(), editRow_);
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    state_ = DataSetState::Edit;
    modified_ = false;
    Fire(AfterEdit);
}

// The row as it was before its logged changes; an inserted row has none.
const std::uint32_t* DataSet::Original(std::uint32_t row) const {
    auto it = logIndex_.find(row);
    if (it == logIndex_.end()) return nullptr;
    const LogEntry& e = log_[it->second];
    return e.kind == UpdateKind::Insert ? nullptr : &e.original;
}

std::vector<Variant> DataSet::StoredRow(std::uint32_t row) const {
    std::vector<Variant> v(fields_.items_.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = store_->Get(static_cast<int>(i), row);
    return v;
}

// Old values come from original when one is given, otherwise from row; an insert has all-empty old
// values and a delete all-empty new ones.
UpdateRecord DataSet::MakeUpdate(UpdateKind kind, std::uint32_t row, const std::uint32_t* original) const {
    UpdateRecord u;
    u.Kind = kind;
    const std::size_t n = fields_.items_.size();
    if (kind == UpdateKind::Insert) u.OldValues.assign(n, Variant());
    else u.OldValues = StoredRow(original ? *original : row);
    if (kind == UpdateKind::Delete) u.NewValues.assign(n, Variant());
    else u.NewValues = StoredRow(row);
    return u;
}

// Taken once, before the first logged change, so CancelUpdates restores the order as it was before
// all of them.
void DataSet::Snapshot() {
    if (haveSnapshot_) return;
    orderSnapshot_ = order_;
    haveSnapshot_ = true;
}

void DataSet::Post() {
    CheckActive();
    CheckEditing();
    Fire(BeforePost);
    if (!Editing()) return;  // BeforePost cancelled the record
    // A required field left null fails here, while the record is still being edited.
    for (const auto& f : fields_.items_)
        if (f->required_ && store_->IsNull(f->index_, editRow_)) Fail("Campo '" + f->name_ + "' deve ter um valor");

    // Changes are written at once only without cached updates, and only while DoWriteChange still
    // writes.
    const bool writes = !cachedUpdates_ && !writesNothing_;
    const std::uint32_t row = editRow_;
    if (state_ == DataSetState::Insert) {
        if (writes) DoWriteChange(MakeUpdate(UpdateKind::Insert, row, nullptr));
        if (cachedUpdates_) {
            Snapshot();
            logIndex_.emplace(row, log_.size());
            // An inserted row is its own original.
            log_.push_back(LogEntry{UpdateKind::Insert, row, row, true});
        }
        // The new record appears at insertPos_ and becomes current.
        order_.insert(order_.begin() + insertPos_, row);
        ScrollTo(insertPos_, false, false);
    } else {
        const std::uint32_t old = CurrentRow();
        if (writes) DoWriteChange(MakeUpdate(UpdateKind::Modify, row, &old));
        if (!cachedUpdates_) {
            // Without the cache the replaced row is no longer referenced.
            Release(old);
        } else if (auto it = logIndex_.find(old); it != logIndex_.end()) {
            // Changed again: the entry keeps its first original; the row it
            // pointed at before is referenced no more.
            const std::size_t at = it->second;
            logIndex_.erase(it);
            // An inserted record edited later keeps its Insert kind, so it is applied as an insert
            // of its latest values.
            logIndex_.emplace(row, at);
            log_[at].row = row;
            Release(old);
        } else {
            Snapshot();
            logIndex_.emplace(row, log_.size());
            log_.push_back(LogEntry{UpdateKind::Modify, row, old, true});
        }
        // The edited copy takes the current record's place in the order.
        order_[static_cast<std::size_t>(cur_)] = row;
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    Fire(AfterPost);
}

void DataSet::Cancel() {
    if (!Editing()) return;
    Fire(BeforeCancel);
    // Only an insert moved the cursor, so only an insert restores the saved position.
    if (state_ == DataSetState::Insert) ScrollTo(savedCur_, savedEof_, savedBof_);
    Release(editRow_);
    state_ = DataSetState::Browse;
    modified_ = false;
    std::fill(blobMod_.begin(), blobMod_.end(), 0);
    Fire(AfterCancel);
}

void DataSet::Delete() {
    CheckActive();
    // A record not yet posted is simply dropped.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (order_.empty()) Fail("Não é possível executar esta operação em um dataset vazio");
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    const std::uint32_t row = CurrentRow();
    if (!cachedUpdates_ && !writesNothing_) DoWriteChange(MakeUpdate(UpdateKind::Delete, row, nullptr));
    // An edit in progress is discarded together with its copy; the delete acts on the stored row.
    if (state_ == DataSetState::Edit) Release(editRow_);
    if (!cachedUpdates_) {
        Release(row);
    } else if (auto it = logIndex_.find(row); it != logIndex_.end()) {
        LogEntry& e = log_[it->second];
        if (e.kind == UpdateKind::Insert) {
            // Inserted and deleted before being applied: nothing to write.
            e.live = false;
            logIndex_.erase(it);
            Release(row);
        } else {
            // A modified record becomes a delete that keeps its first original, which is where its
            // old values are read from.
            e.kind = UpdateKind::Delete;
        }
    } else {
        Snapshot();
        logIndex_.emplace(row, log_.size());
        log_.push_back(LogEntry{UpdateKind::Delete, row, row, true});
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    // Deleting the last row moves the cursor back and sets eof: with 3 rows and cur_ at 2, cur_
    // becomes 1; otherwise the cursor stays and the next row slides into its place.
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
    // DoRefreshRecord fills the values; the base version raises.
    DoRefreshRecord(values);
    if (values.size() != fields_.items_.size()) Fail("Linha com número de colunas diferente dos campos");
    // Every value is coerced before any is stored, so a Coerce that throws leaves the row as it
    // was.
    std::vector<Variant> coerced(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) coerced[i] = fields_.items_[i]->Coerce(values[i]);
    const std::uint32_t row = CurrentRow();
    // Written into the current row itself, not through the log.
    for (std::size_t i = 0; i < coerced.size(); ++i) store_->Set(static_cast<int>(i), row, coerced[i]);
}

// --- cached updates ----------------------------------------------------------

void DataSet::SetCachedUpdates(bool v) {
    if (v == cachedUpdates_) return;
    // The cache cannot be turned off while logged changes are waiting.
    if (!v && UpdatesPending()) Fail("Há alterações pendentes no cache");
    cachedUpdates_ = v;
}

// A record inserted and then deleted leaves the index, so it counts as nothing pending.
bool DataSet::UpdatesPending() const { return !logIndex_.empty(); }

std::optional<UpdateKind> DataSet::UpdateStatus() const {
    // A record being inserted is in no log yet.
    if (!Active() || state_ == DataSetState::Insert || cur_ < 0 || static_cast<std::size_t>(cur_) >= order_.size())
        return std::nullopt;
    const auto it = logIndex_.find(CurrentRow());
    if (it == logIndex_.end()) return std::nullopt;
    return log_[it->second].kind;
}

void DataSet::ApplyUpdates(UpdateWriter& writer) {
    CheckBrowseMode();
    // Any edit is posted or cancelled first; live entries reach the writer in the order they were
    // first logged, each with its first original. The log is left as it is, so a writer that
    // throws leaves every entry still to be applied.
    for (const LogEntry& e : log_) {
        if (!e.live) continue;
        writer.WriteUpdate(*this, MakeUpdate(e.kind, e.row, &e.original));
    }
}

void DataSet::CommitUpdates() {
    // The originals of changed and deleted rows are referenced no more.
    for (const LogEntry& e : log_) {
        // Inserted rows are now plain table rows; a deleted row that had been modified also frees
        // its latest version.
        if (!e.live || e.kind == UpdateKind::Insert) continue;
        Release(e.original);
        if (e.kind == UpdateKind::Delete && e.row != e.original) Release(e.row);
    }
    log_.clear();
    logIndex_.clear();
    orderSnapshot_.clear();
    haveSnapshot_ = false;
}

void DataSet::CancelUpdates() {
    if (Editing()) Cancel();
    // Without a snapshot nothing was logged.
    if (!haveSnapshot_) return;
    // The originals come back; the rows written since are referenced no more.
    for (const LogEntry& e : log_)
        if (e.live && (e.kind == UpdateKind::Insert || e.row != e.original)) Release(e.row);
    order_ = std::move(orderSnapshot_);
    log_.clear();
    logIndex_.clear();
    orderSnapshot_.clear();
    haveSnapshot_ = false;
    const int n = RecordCount();
    // The cursor is pulled back into range; eof and bof are both set only when no rows remain.
    if (cur_ >= n) cur_ = n > 0 ? n - 1 : 0;
    eof_ = bof_ = n == 0;
}

// --- memory table ------------------------------------------------------------

void MemTable::EmptyDataSet() {
    // Rows and log are dropped without Close, so the dataset stays open with its fields and no
    // events fire.
    CheckActive();
    ClearRows();
}

}  // namespace korva::data
