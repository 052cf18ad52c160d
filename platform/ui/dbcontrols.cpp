/*
 * Looks up the bound field afresh on every call, through the source's dataset, so what the
 * controls show follows the current record.
 */
#include "platform/ui/dbcontrols.h"

#include <cmath>

#include "platform/data/dataset.h"

namespace korva::ui {

data::Field* DataLink::Field() const {
    data::DataSet* ds = source_ ? source_->DataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(field_) : nullptr;
}

std::string DataLink::FieldText() const {
    const data::Field* f = Field();
    return f ? f->DisplayText() : std::string();
}

fmt::TDateTime DBDateEdit::Date() const {
    const data::Field* f = Field();
    // std::trunc drops the fraction, the time of day: 45123.75 gives 45123.
    return f && !f->IsNull() ? std::trunc(f->AsDateTime()) : 0;
}

std::string DBDateEdit::FieldText() const {
    const fmt::TDateTime d = Date();
    return d > 0 ? fmt::DateToStr(d) : std::string();
}

}  // namespace korva::ui
