#pragma once
// A dataset held in memory only, defined by its field definitions: a host's
// client dataset and the import buffers are memory tables.
//
//   MemTable t;
//   t.FieldDefs().Add("CAMPO_TEXTO", FieldType::String, 65);
//   t.CreateDataSet();
#include "platform/data/dataset.h"

namespace korva::data {

class MemTable : public DataSet {
public:
    // Opens the table empty, with the fields of FieldDefs.
    void CreateDataSet() { Open(); }
    // Removes every row (and the change log); the table stays open.
    void EmptyDataSet();
};

}  // namespace korva::data
