#pragma once
// A disk that fills on demand, for the tests of what a full disk does to a
// database file: the engine's own files reached through the URI that
// Database() gives refuse every write once Enche() is called, as a full disk
// refuses them, and take them again after Esvazia().
//
//   DiscoCheio disco;
//   conn.SetDatabase(disco.Database(tdb.Database()));
//   conn.Open();
//   disco.Enche();                 // the next commit fails: the disk is full
#include <string>

namespace korva::tests {

class DiscoCheio {
public:
    DiscoCheio();
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    // The database file's URI through this disk.
    std::string Database(const std::string& arquivo) const;
    void Enche();
    void Esvazia();
    // Writes refused since the disk filled.
    int Recusadas() const;
};

}  // namespace korva::tests
