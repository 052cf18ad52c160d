#pragma once
// The nosso número a bank prints on the boletos the company prints itself,
// by the package functions of KORVA_FIN.PKG_REMESSA. The host's remittance
// query prints it and the library's title lookup finds a title by it, so both
// build their statements from these texts: a return that carries only the
// printed number finds its title.
//
// Every text reads the title as T, its account as CC, the account's agency
// as AG and the wallet of the title's collection species as CA. The wallet
// sent in the remittance is CARTEIRA_REMESSA, else CARTEIRA_IMPRESSAO.
#include <string_view>

namespace korva::nosso_numero {

#define KORVA_CARTEIRA_REMESSA "NVL(TRIM(CA.CARTEIRA_REMESSA), CA.CARTEIRA_IMPRESSAO)"
#define KORVA_ARMAZENADO_OU_0 "NVL(T.NUMERO_TITULO_BANCO, '0')"

struct Impresso {
    int banco;
    std::string_view expressao;
};

inline constexpr Impresso kImpressos[] = {
    {1, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRASIL(" KORVA_ARMAZENADO_OU_0 ", LENGTH(TRIM(CC.CODIGO_EMPRESA_BANCO)))"},
    {104, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BANCO_CEF(" KORVA_CARTEIRA_REMESSA ", " KORVA_ARMAZENADO_OU_0
          ", CC.UTILIZA_COBREBEMX)"},
    {237, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {633, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {229, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {653, "SUBSTR(KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA
          ", T.NUMERO_TITULO_BANCO), 1, 12)"},
    {348, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(CA.CARTEIRA_IMPRESSAO, T.NUMERO_TITULO_BANCO)"},
    {399, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_HSBC(T.NUMERO_TITULO_BANCO)"},
    {320, "'0' || KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BICBANCO(AG.CODIGO_AGENCIA, T.NUMERO_TITULO_BANCO)"},
    {707, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(CA.VARIACAO, T.NUMERO_TITULO_BANCO)"},
    {409, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_UNIBANCO(" KORVA_ARMAZENADO_OU_0 ")"},
    {422, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SAFRA(" KORVA_ARMAZENADO_OU_0 ")"},
    {453, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_RURAL(CC.IDENTIFICACAO_EMPRESA_COBRANCA, "
          "NVL(SUBSTR(T.NUMERO_TITULO_BANCO, LENGTH(T.NUMERO_TITULO_BANCO) - 6, 7), '0'))"},
    {745, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_CITIBANK(" KORVA_ARMAZENADO_OU_0 ")"},
    {33, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {353, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {4, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {637, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_HSBC(" KORVA_ARMAZENADO_OU_0 ")"},
    {748, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SICREDI(AG.CODIGO_AGENCIA, CC.POSTO_AGENCIA, "
          "NVL(CC.CODIGO_CEDENTE, CC.NUMERO_CONTA), T.NUMERO_TITULO_BANCO)"},
};

#undef KORVA_CARTEIRA_REMESSA
#undef KORVA_ARMAZENADO_OU_0

// The bank's own printed form; empty for a bank that has none.
constexpr std::string_view De(int banco) {
    for (const Impresso& i : kImpressos)
        if (i.banco == banco) return i.expressao;
    return {};
}

}  // namespace korva::nosso_numero
