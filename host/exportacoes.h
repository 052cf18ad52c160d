/*
 * Declares the host's compile-time table of the exports it calls, with the helpers over it. Each
 * entry pairs a library export name with its form kind, the bank code whose accounts it serves (or
 * kQualquerBanco) and a bitmask of the layout items it accepts. The static_assert in
 * exportacoes.cpp ties the names and kinds to the library's export table, so adding, renaming or
 * reclassifying an entry must keep both in step or the build fails. Lookups go through
 * ProcuraExportacao, item checks through AceitaItem, and printing through NomeTipo and TextoItens.
 */
#pragma once
// The exports the host calls, as the host program registers them: for each,
// the kind of form it takes, the bank whose accounts it serves and the items
// of "Layout do Arquivo" the host offers for it. The names are the library's
// published export table (checked against it when this is compiled); the
// bank and the items are the host's own registration, as a host keeps them
// in its bank set-up. `korva_host list` prints this table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korva::host {

// The kind decides which library subsystems an entry may sit in during the compile-time check:
// Remessa needs subsystem 2 or 4, Retorno needs subsystem 3, and BoaVista matches only the name
// Ex_F_RetornoBoaVista. NomeTipo prints each kind as a lower-case word.
enum class Tipo { Remessa, Retorno, BoaVista };

// Bits of Exportacao::itens, one an rgLayout item.
inline constexpr std::uint8_t kItem240 = 1u << 0;         // "CNAB240 Febraban"
// Bit n stands for item n, so AceitaItem(e, 1) tests this bit and TextoItens prints it as "1".
inline constexpr std::uint8_t kItem400 = 1u << 1;         // "CNAB 400"
// Item 2; in every row of the table that carries this bit, kItem400 is set as well.
inline constexpr std::uint8_t kItem444 = 1u << 2;         // "CNAB 444"
// Item 3; only the kTodosItens rows carry it, since no row names it alone.
inline constexpr std::uint8_t kItem240Autbank = 1u << 3;  // "CNAB240 Autbank"
// All four bits, value 15, which TextoItens prints as "0,1,2,3".
inline constexpr std::uint8_t kTodosItens = kItem240 | kItem400 | kItem444 | kItem240Autbank;

// The bank of an export that serves whichever bank the form names.
inline constexpr int kQualquerBanco = 0;

// A plain aggregate that can be built as a constant, so that the whole table can be checked at
// compile time. The pointers ProcuraExportacao returns point into the static table and stay valid
// for the whole program.
struct Exportacao {
    // Must be unique in the table and must name an entry of the library's export table, or the
    // compile-time check fails.
    std::string_view nome;
    // Must agree with the subsystem of the library entry of the same name, as DoTipo in
    // exportacoes.cpp checks.
    Tipo tipo;
    // Besides the Boa Vista launcher, the cnab240 and correspondente_autbank entries of both kinds
    // carry 0 here.
    int banco;           // kQualquerBanco: the one given with --bank
    // Only the low four bits are defined, though AceitaItem tests up to bit 7; the Boa Vista entry
    // has 0, so it accepts no item and TextoItens prints "-" for it.
    std::uint8_t itens;  // the items the export writes or reads its file under
};

// The oldest layouts (Real, the first Itaú) do not read the selector: they
// write their one layout under every item.
inline constexpr Exportacao kExportacoes[] = {
    {"Ex_F_RetornoBoaVista", Tipo::BoaVista, kQualquerBanco, 0},
    {"ex_gera_remessa_cobranca_abc_brasil", Tipo::Remessa, 246, kItem400},
    {"ex_gera_remessa_cobranca_abc_brasilv2", Tipo::Remessa, 246, kItem400},
    {"ex_gera_remessa_cobranca_athena", Tipo::Remessa, 237, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_banconordeste", Tipo::Remessa, 4, kItem400},
    {"ex_gera_remessa_cobranca_banespa", Tipo::Remessa, 33, kItem400},
    {"ex_gera_remessa_cobranca_banestes", Tipo::Remessa, 21, kItem400},
    {"ex_gera_remessa_cobranca_bic", Tipo::Remessa, 320, kItem400},
    {"ex_gera_remessa_cobranca_bocombbm", Tipo::Remessa, 33, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_bradesco", Tipo::Remessa, 237, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_bradesco_factoring", Tipo::Remessa, 237, kItem400},
    {"ex_gera_remessa_cobranca_bradesco_sacador", Tipo::Remessa, 237, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_bradesco_sacador_registro7", Tipo::Remessa, 237, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_brasil", Tipo::Remessa, 1, kItem400},
    {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", Tipo::Remessa, 1, kItem400},
    {"ex_gera_remessa_cobranca_caixa", Tipo::Remessa, 104, kItem400},
    {"ex_gera_remessa_cobranca_caixav2", Tipo::Remessa, 104, kItem400},
    {"ex_gera_remessa_cobranca_citibank", Tipo::Remessa, 745, kItem400},
    {"ex_gera_remessa_cobranca_cnab240", Tipo::Remessa, 0, kItem240 | kItem400},
    {"ex_gera_remessa_cobranca_correspondente_autbank", Tipo::Remessa, 0, kItem400},
    {"ex_gera_remessa_cobranca_creditpartners", Tipo::Remessa, 341, kItem400},
    {"ex_gera_remessa_cobranca_cruzeirodosul", Tipo::Remessa, 229, kItem400},
    {"ex_gera_remessa_cobranca_daycoval", Tipo::Remessa, 707, kItem400},
    {"ex_gera_remessa_cobranca_daycoval_102018", Tipo::Remessa, 707, kItem400},
    {"ex_gera_remessa_cobranca_daycovalv1", Tipo::Remessa, 707, kItem400},
    {"ex_gera_remessa_cobranca_daycovalv2", Tipo::Remessa, 707, kItem400},
    {"ex_gera_remessa_cobranca_factoring_na", Tipo::Remessa, 237, kItem400},
    {"ex_gera_remessa_cobranca_fibra", Tipo::Remessa, 224, kItem400},
    {"ex_gera_remessa_cobranca_fibra_v3", Tipo::Remessa, 224, kItem400},
    {"ex_gera_remessa_cobranca_fibra_v4", Tipo::Remessa, 224, kItem400},
    {"ex_gera_remessa_cobranca_fibra_v5", Tipo::Remessa, 224, kItem400},
    {"ex_gera_remessa_cobranca_fidcs_exodus", Tipo::Remessa, 1, kItem400},
    {"ex_gera_remessa_cobranca_finaxis", Tipo::Remessa, 94, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_hsbc", Tipo::Remessa, 399, kItem400},
    {"ex_gera_remessa_cobranca_industrial_brasil", Tipo::Remessa, 604, kItem400},
    {"ex_gera_remessa_cobranca_industrial_brasilv2", Tipo::Remessa, 604, kItem400},
    {"ex_gera_remessa_cobranca_industrial_brasilv3", Tipo::Remessa, 604, kItem400},
    {"ex_gera_remessa_cobranca_indusval", Tipo::Remessa, 653, kItem400},
    {"ex_gera_remessa_cobranca_intercap", Tipo::Remessa, 630, kItem400},
    {"ex_gera_remessa_cobranca_itau", Tipo::Remessa, 341, kTodosItens},
    {"ex_gera_remessa_cobranca_itau_jan00", Tipo::Remessa, 341, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_itau_jan00Evolut", Tipo::Remessa, 341, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_itau_novoCNAB400", Tipo::Remessa, 341, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_kobold", Tipo::Remessa, 341, kItem400},
    {"ex_gera_remessa_cobranca_ouribank", Tipo::Remessa, 712, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_paulista", Tipo::Remessa, 611, kItem400},
    {"ex_gera_remessa_cobranca_pine", Tipo::Remessa, 643, kItem400},
    {"ex_gera_remessa_cobranca_prosper", Tipo::Remessa, 638, kItem400},
    {"ex_gera_remessa_cobranca_qi_quata", Tipo::Remessa, 329, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_real", Tipo::Remessa, 356, kTodosItens},
    {"ex_gera_remessa_cobranca_rendimento", Tipo::Remessa, 633, kItem400},
    {"ex_gera_remessa_cobranca_rendimento_v2", Tipo::Remessa, 633, kItem400},
    {"ex_gera_remessa_cobranca_rural", Tipo::Remessa, 453, kItem400},
    {"ex_gera_remessa_cobranca_safra", Tipo::Remessa, 422, kItem400},
    {"ex_gera_remessa_cobranca_safrav1", Tipo::Remessa, 422, kItem400},
    {"ex_gera_remessa_cobranca_safrav2", Tipo::Remessa, 422, kItem400},
    {"ex_gera_remessa_cobranca_safrav3", Tipo::Remessa, 422, kItem400},
    {"ex_gera_remessa_cobranca_santander", Tipo::Remessa, 33, kItem400},
    {"ex_gera_remessa_cobranca_santanderV2_0", Tipo::Remessa, 33, kItem400},
    {"ex_gera_remessa_cobranca_sicoob", Tipo::Remessa, 756, kItem240 | kItem400},
    {"ex_gera_remessa_cobranca_sicredi", Tipo::Remessa, 748, kItem400},
    {"ex_gera_remessa_cobranca_sicrediv1", Tipo::Remessa, 748, kItem400},
    {"ex_gera_remessa_cobranca_sifra_bradesco", Tipo::Remessa, 237, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sifra_opiniao", Tipo::Remessa, 348, kItem400},
    {"ex_gera_remessa_cobranca_sofisa", Tipo::Remessa, 637, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sofisav2", Tipo::Remessa, 637, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sofisav2_sacador", Tipo::Remessa, 637, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sofisav3_sacador", Tipo::Remessa, 637, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sofisav4_sacador", Tipo::Remessa, 637, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_sulinvest", Tipo::Remessa, 237, kItem400},
    {"ex_gera_remessa_cobranca_trend_bank", Tipo::Remessa, 237, kItem400},
    {"ex_gera_remessa_cobranca_ubspactual", Tipo::Remessa, 208, kItem400},
    {"ex_gera_remessa_cobranca_unibanco", Tipo::Remessa, 409, kItem400},
    {"ex_gera_remessa_cobranca_uy3", Tipo::Remessa, 457, kItem400 | kItem444},
    {"ex_gera_remessa_cobranca_vale_cred", Tipo::Remessa, 237, kItem400},
    {"ex_gera_remessa_cobranca_voiter", Tipo::Remessa, 653, kItem400},
    {"ex_gera_remessa_cobranca_votorantim", Tipo::Remessa, 655, kItem400},
    {"ex_gera_remessa_cobranca_zfac", Tipo::Remessa, 237, kItem400},
    {"ex_importa_retorno_RedFactoring", Tipo::Retorno, 237, kItem400},
    {"ex_importa_retorno_cobranca_abc_brasil", Tipo::Retorno, 246, kItem400},
    {"ex_importa_retorno_cobranca_athena", Tipo::Retorno, 237, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_banconordeste", Tipo::Retorno, 4, kItem400},
    {"ex_importa_retorno_cobranca_banespa", Tipo::Retorno, 33, kItem400},
    {"ex_importa_retorno_cobranca_banestes", Tipo::Retorno, 21, kItem400},
    {"ex_importa_retorno_cobranca_bic", Tipo::Retorno, 320, kItem400},
    {"ex_importa_retorno_cobranca_bocombbm", Tipo::Retorno, 33, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_bradesco", Tipo::Retorno, 237, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_brasil", Tipo::Retorno, 1, kItem400},
    {"ex_importa_retorno_cobranca_caixa", Tipo::Retorno, 104, kItem400},
    {"ex_importa_retorno_cobranca_caixav2", Tipo::Retorno, 104, kItem400},
    {"ex_importa_retorno_cobranca_citibank", Tipo::Retorno, 745, kItem400},
    {"ex_importa_retorno_cobranca_cnab240", Tipo::Retorno, 0, kItem240 | kItem400},
    {"ex_importa_retorno_cobranca_correspondente_autbank", Tipo::Retorno, 0, kItem400},
    {"ex_importa_retorno_cobranca_creditpartners", Tipo::Retorno, 341, kItem400},
    {"ex_importa_retorno_cobranca_cruzeirodosul", Tipo::Retorno, 229, kItem400},
    {"ex_importa_retorno_cobranca_daycoval", Tipo::Retorno, 707, kItem400},
    {"ex_importa_retorno_cobranca_daycoval_102018", Tipo::Retorno, 707, kItem400},
    {"ex_importa_retorno_cobranca_factoring_na", Tipo::Retorno, 237, kItem400},
    {"ex_importa_retorno_cobranca_fibra", Tipo::Retorno, 224, kItem400},
    {"ex_importa_retorno_cobranca_fibrav3", Tipo::Retorno, 224, kItem400},
    {"ex_importa_retorno_cobranca_fibrav4", Tipo::Retorno, 224, kItem400},
    {"ex_importa_retorno_cobranca_fidcs_exodus", Tipo::Retorno, 1, kItem400},
    {"ex_importa_retorno_cobranca_finaxis", Tipo::Retorno, 94, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_hsbc", Tipo::Retorno, 399, kItem400},
    {"ex_importa_retorno_cobranca_industrial_brasil", Tipo::Retorno, 604, kItem400},
    {"ex_importa_retorno_cobranca_indusval", Tipo::Retorno, 653, kItem400},
    {"ex_importa_retorno_cobranca_itau_jan00", Tipo::Retorno, 341, kItem400},
    {"ex_importa_retorno_cobranca_itau_novoCNAB400", Tipo::Retorno, 341, kItem400},
    {"ex_importa_retorno_cobranca_kobold", Tipo::Retorno, 341, kItem400},
    {"ex_importa_retorno_cobranca_ouribank", Tipo::Retorno, 712, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_paulista", Tipo::Retorno, 611, kItem400},
    {"ex_importa_retorno_cobranca_pine", Tipo::Retorno, 643, kItem400},
    {"ex_importa_retorno_cobranca_prosper", Tipo::Retorno, 638, kItem400},
    {"ex_importa_retorno_cobranca_qi_quata", Tipo::Retorno, 329, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_rendimento", Tipo::Retorno, 633, kItem400},
    {"ex_importa_retorno_cobranca_rural", Tipo::Retorno, 453, kItem400},
    {"ex_importa_retorno_cobranca_safra", Tipo::Retorno, 422, kItem400},
    {"ex_importa_retorno_cobranca_safrav1", Tipo::Retorno, 422, kItem400},
    {"ex_importa_retorno_cobranca_santander", Tipo::Retorno, 33, kItem400},
    {"ex_importa_retorno_cobranca_sicoob", Tipo::Retorno, 756, kItem240 | kItem400},
    {"ex_importa_retorno_cobranca_sicredi", Tipo::Retorno, 748, kItem400},
    {"ex_importa_retorno_cobranca_sicredi_v2", Tipo::Retorno, 748, kItem400},
    {"ex_importa_retorno_cobranca_sifra_opiniao", Tipo::Retorno, 348, kItem400},
    {"ex_importa_retorno_cobranca_sofisa", Tipo::Retorno, 637, kItem400},
    {"ex_importa_retorno_cobranca_sofisa_v2", Tipo::Retorno, 637, kItem400},
    {"ex_importa_retorno_cobranca_sulinvest", Tipo::Retorno, 237, kItem400},
    {"ex_importa_retorno_cobranca_trend_bank", Tipo::Retorno, 237, kItem400},
    {"ex_importa_retorno_cobranca_ubspactual", Tipo::Retorno, 208, kItem400},
    {"ex_importa_retorno_cobranca_unibanco", Tipo::Retorno, 409, kItem400},
    {"ex_importa_retorno_cobranca_uy3", Tipo::Retorno, 457, kItem400 | kItem444},
    {"ex_importa_retorno_cobranca_vale_cred", Tipo::Retorno, 237, kItem400},
    {"ex_importa_retorno_cobranca_voiter", Tipo::Retorno, 653, kItem400},
    {"ex_importa_retorno_cobranca_votorantim", Tipo::Retorno, 655, kItem400},
};

// The whole table in declaration order, viewed through a span without copying.
std::span<const Exportacao> Exportacoes();
// nullptr when the host does not call that name.
const Exportacao* ProcuraExportacao(std::string_view nome);

// "remessa", "retorno", "boavista".
std::string_view NomeTipo(Tipo tipo);
// The items as `list` prints them: "1,2"; "-" for none.
std::string TextoItens(std::uint8_t itens);
// True only when item is within 0 to 7 and its bit is set; for example, the Bradesco remittance
// (kItem400 | kItem444, value 6) accepts items 1 and 2 and rejects 0 and 3.
bool AceitaItem(const Exportacao& e, int item);

}  // namespace korva::host
