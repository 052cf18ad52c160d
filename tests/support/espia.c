// Preloaded into a korva_host of a test (LD_PRELOAD), it lets the test act at
// a known point of the run and count what the run asked of the kernel:
//   KORVA_ESPIA_PARA=PATH    the run stops itself (SIGSTOP) at its first open
//                            of PATH, before the open, until the test sends
//                            SIGCONT;
//   KORVA_ESPIA_FCNTL=PATH   at its exit the run writes to PATH how many
//                            fcntl calls it made (the engine's file locks).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static atomic_long chamadas_fcntl;
static atomic_int parou;

static void TalvezPare(const char* caminho) {
    const char* para = getenv("KORVA_ESPIA_PARA");
    if (para != NULL && caminho != NULL && strcmp(para, caminho) == 0 && atomic_exchange(&parou, 1) == 0)
        raise(SIGSTOP);
}

typedef int (*Open)(const char*, int, ...);
typedef int (*OpenAt)(int, const char*, int, ...);
typedef int (*Fcntl)(int, int, ...);

// An open of either form: the mode, when the flags give one, passed on, and
// the stop before the real open.
#define ABRE(nome, Tipo, parametros, argumentos)                                          \
    int nome parametros {                                                                 \
        static Tipo real;                                                                 \
        if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, #nome);                       \
        va_list a;                                                                        \
        va_start(a, flags);                                                               \
        const mode_t modo = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(a, mode_t) : 0; \
        va_end(a);                                                                        \
        TalvezPare(caminho);                                                              \
        return real argumentos;                                                           \
    }
// Every argument of the calls the engine makes fits a pointer.
#define TRAVA(nome)                                                 \
    int nome(int fd, int comando, ...) {                            \
        static Fcntl real;                                          \
        if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, #nome); \
        va_list a;                                                  \
        va_start(a, comando);                                       \
        void* argumento = va_arg(a, void*);                         \
        va_end(a);                                                  \
        atomic_fetch_add(&chamadas_fcntl, 1);                       \
        return real(fd, comando, argumento);                        \
    }

ABRE(open, Open, (const char* caminho, int flags, ...), (caminho, flags, modo))
ABRE(open64, Open, (const char* caminho, int flags, ...), (caminho, flags, modo))
ABRE(openat, OpenAt, (int pasta, const char* caminho, int flags, ...), (pasta, caminho, flags, modo))
ABRE(openat64, OpenAt, (int pasta, const char* caminho, int flags, ...), (pasta, caminho, flags, modo))
TRAVA(fcntl)
TRAVA(fcntl64)

__attribute__((destructor)) static void ContaAoSair(void) {
    const char* destino = getenv("KORVA_ESPIA_FCNTL");
    if (destino == NULL) return;
    FILE* f = fopen(destino, "w");
    if (f == NULL) return;
    fprintf(f, "%ld\n", atomic_load(&chamadas_fcntl));
    fclose(f);
}
