/*
 * Registers an SQLite file layer, named by kNome, that wraps the default one and can make every
 * write fail as if the disk were full. Each file it opens is an Arquivo header followed in the
 * same block by the real file, and each I/O method forwards to that inner file, except writes,
 * which return SQLITE_FULL and count a refusal while cheio is set. DiscoCheio registers the layer
 * once, Database builds the URI that selects it, Enche starts refusing, and Esvazia stops. cheio
 * and recusadas are shared by the whole process, so every connection opened through Database sees
 * the same state.
 */
#include "tests/support/disco_cheio.h"

#include <sqlite3.h>

#include <atomic>

namespace korva::tests {
namespace {

constexpr const char* kNome = "korva-disco-cheio";

std::atomic<bool> cheio{false};
std::atomic<int> recusadas{0};
sqlite3_vfs* real = nullptr;

// The engine's file, followed in memory by the real file it wraps.
struct Arquivo {
    // base must come first so that the sqlite3_file pointer SQLite passes can be cast to Arquivo.
    sqlite3_file base;
    sqlite3_file* dentro;
};

sqlite3_file* Dentro(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->dentro; }

int Fecha(sqlite3_file* f) { return Dentro(f)->pMethods->xClose(Dentro(f)); }
int Le(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Dentro(f)->pMethods->xRead(Dentro(f), p, n, o); }
int Grava(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // While full, the write never reaches the real file, so its contents stay as they were.
    if (cheio) {
        ++recusadas;
        return SQLITE_FULL;
    }
    return Dentro(f)->pMethods->xWrite(Dentro(f), p, n, o);
}
int Trunca(sqlite3_file* f, sqlite3_int64 n) { return Dentro(f)->pMethods->xTruncate(Dentro(f), n); }
int Sincroniza(sqlite3_file* f, int flags) { return Dentro(f)->pMethods->xSync(Dentro(f), flags); }
int Tamanho(sqlite3_file* f, sqlite3_int64* n) { return Dentro(f)->pMethods->xFileSize(Dentro(f), n); }
int Tranca(sqlite3_file* f, int n) { return Dentro(f)->pMethods->xLock(Dentro(f), n); }
int Destranca(sqlite3_file* f, int n) { return Dentro(f)->pMethods->xUnlock(Dentro(f), n); }
int Reservado(sqlite3_file* f, int* r) { return Dentro(f)->pMethods->xCheckReservedLock(Dentro(f), r); }
int Controle(sqlite3_file* f, int op, void* a) { return Dentro(f)->pMethods->xFileControl(Dentro(f), op, a); }
int Setor(sqlite3_file* f) { return Dentro(f)->pMethods->xSectorSize(Dentro(f)); }
int Caracteristicas(sqlite3_file* f) { return Dentro(f)->pMethods->xDeviceCharacteristics(Dentro(f)); }
int ShmMapa(sqlite3_file* f, int i, int n, int e, void volatile** p) {
    return Dentro(f)->pMethods->xShmMap(Dentro(f), i, n, e, p);
}
int ShmTranca(sqlite3_file* f, int o, int n, int flags) { return Dentro(f)->pMethods->xShmLock(Dentro(f), o, n, flags); }
void ShmBarreira(sqlite3_file* f) { Dentro(f)->pMethods->xShmBarrier(Dentro(f)); }
int ShmSolta(sqlite3_file* f, int apaga) { return Dentro(f)->pMethods->xShmUnmap(Dentro(f), apaga); }
int Busca(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Dentro(f)->pMethods->xFetch(Dentro(f), o, n, p); }
int Devolve(sqlite3_file* f, sqlite3_int64 o, void* p) { return Dentro(f)->pMethods->xUnfetch(Dentro(f), o, p); }

// Version 3 lets SQLite call the shared-memory and fetch methods, all of which forward.
const sqlite3_io_methods kMetodos = {3,         Fecha,      Le,          Grava,    Trunca,          Sincroniza,
                                     Tamanho,   Tranca,     Destranca,   Reservado, Controle,       Setor,
                                     Caracteristicas, ShmMapa, ShmTranca, ShmBarreira, ShmSolta, Busca,
                                     Devolve};

int Abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    // The inner file sits right after the header, in the space that szOsFile adds for it.
    a->dentro = reinterpret_cast<sqlite3_file*>(a + 1);
    a->dentro->pMethods = nullptr;
    const int rc = real->xOpen(real, nome, a->dentro, flags, saida);
    // If the real open leaves no methods, none are set on the outer file either, so SQLite has no
    // close to call on a file that never opened.
    a->base.pMethods = a->dentro->pMethods != nullptr ? &kMetodos : nullptr;
    return rc;
}

void Registra() {
    // Copies the default layer under a new name and enlarges each file block, e.g. to
    // sizeof(Arquivo) + N when the default needs N bytes.
    static sqlite3_vfs vfs = [] {
        real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *real;
        v.zName = kNome;
        v.szOsFile = static_cast<int>(sizeof(Arquivo)) + real->szOsFile;
        v.xOpen = Abre;
        v.pNext = nullptr;
        return v;
    }();
    // The second argument 0 keeps the default layer as the default, so only URIs that name kNome
    // use this one; the static makes registration happen once.
    static const int registrado = sqlite3_vfs_register(&vfs, 0);
    (void)registrado;
}

}  // namespace

DiscoCheio::DiscoCheio() {
    Registra();
    // Clearing the flag both here and in the destructor keeps one fixture's full disk from
    // reaching the next.
    Esvazia();
}

DiscoCheio::~DiscoCheio() { Esvazia(); }

std::string DiscoCheio::Database(const std::string& arquivo) const {
    return "file:" + arquivo + "?vfs=" + kNome;
}

void DiscoCheio::Enche() {
    // The count is reset before refusing starts, so Recusadas counts only the writes refused since
    // this call.
    recusadas = 0;
    cheio = true;
}

void DiscoCheio::Esvazia() { cheio = false; }

int DiscoCheio::Recusadas() const { return recusadas; }

}  // namespace korva::tests
