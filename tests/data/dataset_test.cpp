#include <gtest/gtest.h>

#include "platform/data/memtable.h"

using namespace korva::data;

namespace {

void Define(MemTable& t) {
    t.SetName("t");
    t.FieldDefs().Add("NOME", FieldType::String, 10);
    t.FieldDefs().Add("QTDE", FieldType::Int32);
    t.FieldDefs().Add("VALOR", FieldType::Float);
    t.FieldDefs().Add("DATA", FieldType::DateTime);
    t.CreateDataSet();
}

TEST(DataSet, AppendPostAndRead) {
    MemTable t;
    Define(t);
    t.Append();
    t.FieldByName("nome").SetAsString("Ana");
    t.FieldByName("QTDE").SetAsInteger(3);
    t.FieldByName("VALOR").SetAsString("12,5");
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Ana");
    EXPECT_EQ(t.FieldByName("QTDE").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("VALOR").AsString(), "12,5");
    EXPECT_TRUE(t.FieldByName("DATA").IsNull());
    EXPECT_THROW(t.FieldByName("X"), korva::FieldNotFound);
    EXPECT_EQ(t.FindField("X"), nullptr);
}

}  // namespace
