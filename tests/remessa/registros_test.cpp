// Invariants over every record of every remittance generator: positions
// contiguous from 1, each field's size its span, and the record exactly its
// layout's length.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

// Walks the fields from position `proximo`; answers the position after the last.
int Confere(Bloco campos, int proximo, const std::string& onde, std::vector<std::string>& erros) {
    for (const Campo& c : campos) {
        const std::string campo = onde + " " + std::to_string(c.inicio) + "-" + std::to_string(c.fim);
        if (c.inicio != proximo) erros.push_back(campo + ": starts at " + std::to_string(c.inicio) + ", expected " + std::to_string(proximo));
        if (c.fim - c.inicio + 1 != c.tamanho) erros.push_back(campo + ": size " + std::to_string(c.tamanho));
        if (c.conteudo.tipo == Conteudo::Tipo::Literal && c.regras.size() == 0 &&
            utf8::Length(c.conteudo.texto) != c.tamanho)
            erros.push_back(campo + ": literal of another size");
        if (c.conteudo.tipo == Conteudo::Tipo::Bloco) {
            const int fim = Confere(CamposDe(c.conteudo), c.inicio, onde, erros);
            if (fim != c.fim + 1) erros.push_back(campo + ": block ends at " + std::to_string(fim - 1));
        }
        if (c.conteudo.tipo == Conteudo::Tipo::Escolha) {
            if (c.conteudo.nblocos < 2) erros.push_back(campo + ": a choice of fewer than two blocks");
            for (const Bloco& b : BlocosDe(c.conteudo)) {
                const int fim = Confere(b, c.inicio, onde, erros);
                if (fim != c.fim + 1) erros.push_back(campo + ": a choice's block ends at " + std::to_string(fim - 1));
            }
        }
        proximo = c.fim + 1;
    }
    return proximo;
}

TEST(Registros, EveryRecordIsContiguousAndOfItsLength) {
    ASSERT_FALSE(Geradores().empty());
    for (const Gerador* g : Geradores()) {
        for (const Registro* r : RegistrosDe(*g)) {
            const std::string onde = std::string(g->procedimento) + " " + std::string(r->nome);
            std::vector<std::string> erros;
            const int fim = Confere(r->campos, 1, onde, erros);
            EXPECT_EQ(fim - 1, r->tamanho) << onde;
            // A closing piece without a line end is no record of the layout.
            if (r->fim_de_linha) {
                EXPECT_TRUE(r->tamanho == 400 || r->tamanho == 444 || r->tamanho == 240) << onde;
            }
            for (const std::string& e : erros) ADD_FAILURE() << e;
        }
    }
}

}  // namespace
}  // namespace korva::remessa
