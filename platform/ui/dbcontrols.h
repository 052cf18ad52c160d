#pragma once
// Read-only controls bound to one field of a data source: labels, edits and
// date editors that show the field of the record current now. They keep no
// value of their own, so they follow every scroll, refresh and reopen of the
// dataset without being told.
#include <string>

#include "platform/base/format.h"
#include "platform/ui/grids.h"

namespace korva::data {
class Field;
}

namespace korva::ui {

class DataLink {
public:
    virtual ~DataLink() = default;
    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* ds) { source_ = ds; }
    const std::string& DataField() const { return field_; }
    void SetDataField(std::string f) { field_ = std::move(f); }
    void Bind(DataSource* ds, std::string field) {
        source_ = ds;
        field_ = std::move(field);
    }
    // The bound field of an open dataset, or nullptr.
    data::Field* Field() const;
    // What the control shows: the field's display text, empty without one.
    virtual std::string FieldText() const;

private:
    DataSource* source_ = nullptr;  // not owned
    std::string field_;
};

class DBLabel : public Label, public DataLink {
public:
    DBLabel(Component* owner, std::string name, std::string class_name = "TcxDBLabel")
        : Label(owner, std::move(name), std::move(class_name)) {}
};

class DBEdit : public Edit, public DataLink {
public:
    DBEdit(Component* owner, std::string name, std::string class_name = "TcxDBTextEdit")
        : Edit(owner, std::move(name), std::move(class_name)) {
        SetReadOnly(true);
    }
};

class DBDateEdit : public WinControl, public DataLink {
public:
    DBDateEdit(Component* owner, std::string name, std::string class_name = "TcxDBDateEdit")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    // The field's date without time; 0 when null.
    fmt::TDateTime Date() const;
    std::string FieldText() const override;
};

}  // namespace korva::ui
