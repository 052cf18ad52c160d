/*
 * Declares, for every remittance generator, its exported procedure and the extern descriptor it
 * runs, so any unit that includes this header can reach all of them, and defines
 * KORVA_REMESSA_GERADOR, which a generator's unit calls once to define and export its procedure.
 * The procedure only passes the host form and its descriptor to remessa::GeraRemessa, so all of
 * the layout lives in the descriptor's records and hooks. A procedure is tied to its descriptor by
 * that macro call, not by the names in these two lists.
 */
#pragma once
// Every remittance generator of the library: its procedure (what its export
// calls) and its descriptor. One list, so that the checks over all units and
// the export table see the same generators.
#include "frame/export.h"
#include "remessa/gerador.h"

namespace korva {

// Every procedure has this one signature: the host form arrives as a pointer to its pointer and is
// handed on unchanged to remessa::GeraRemessa with the unit's descriptor. These declarations must
// match the definitions the macro makes in each unit, or the names would not link.
void GeraRemessaCobrancaAbcBrasil(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaAbcBrasilV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaAthena(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBancoNordeste(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBanespa(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBanestes(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBic(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBocomBBM(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoFactoring(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBradescoSacadorRegistro7(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaBrasil(TF_ArquivoRemessaDetalhe** form);
// The procedure keeps its export-table spelling while its descriptor is kGeradorBrasilCBR641; only
// the unit's KORVA_REMESSA_GERADOR call pairs the two.
void GeraRemessaCobrancaBrasil_CBR641_7POS(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCaixa(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCaixaV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCitiBank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCNAB240(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCorrespondenteAutBank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCreditPartners(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaCruzeiroDoSul(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaDaycoval(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaDaycovalv1(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaDaycovalv102018(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaDaycovalV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFactoringNA(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFibra(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFibraV3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFibraV4(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFibraV5(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFIDCSEXODUS(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaFinaxis(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaHSBC(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaIndustrialBrasil(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaIndustrialBrasilV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaIndustrialBrasilV3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaIndusval(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaINTERCAP(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaKobold(TF_ArquivoRemessaDetalhe** form);
// Defined in ouribank.cpp, where the macro pairs it with kGeradorOuribank and exports it as
// ex_gera_remessa_cobranca_ouribank.
void GeraRemessaCobrancaOuribank(TF_ArquivoRemessaDetalhe** form);
// Defined in paulista.cpp, where the macro pairs it with kGeradorPaulista and exports it as
// ex_gera_remessa_cobranca_paulista.
void GeraRemessaCobrancaPaulista(TF_ArquivoRemessaDetalhe** form);
// Defined in pine.cpp, where the macro pairs it with kGeradorPine and exports it as
// ex_gera_remessa_cobranca_pine.
void GeraRemessaCobrancaPine(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaQIQuata(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItau(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauVersaoJan00(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauVersaoJan00Evolut(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaItauNovoCNAB400(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaProsper(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaReal(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaRendimento(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaRendimentoV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaRural(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSafra(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSafrav1(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSafrav2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSafrav3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSantander(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSantanderV2_0(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSicoob(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSicredi(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSicrediv1(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraBradesco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSifraOpiniao(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSofisa(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSofisaV2(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSofisaV2sacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSofisaV3sacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSofisaV4sacador(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaSulInvest(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaTrendBank(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUnibanco(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUY3(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaUbsPactual(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaValeCred(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaVoiter(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaVotorantim(TF_ArquivoRemessaDetalhe** form);
void GeraRemessaCobrancaZFAC(TF_ArquivoRemessaDetalhe** form);

namespace remessa {

// Each descriptor is defined once, in its own unit, as a namespace-scope const. A namespace-scope
// const has internal linkage unless an extern declaration is visible, so the defining unit must
// include this header, as ouribank.cpp, paulista.cpp and pine.cpp do; otherwise other units could
// not refer to it.
extern const Gerador kGeradorAbcBrasil;
extern const Gerador kGeradorAbcBrasilV2;
extern const Gerador kGeradorAthena;
extern const Gerador kGeradorBancoNordeste;
extern const Gerador kGeradorBanespa;
extern const Gerador kGeradorBanestes;
extern const Gerador kGeradorBic;
extern const Gerador kGeradorBocomBBM;
extern const Gerador kGeradorBradesco;
extern const Gerador kGeradorBradescoFactoring;
extern const Gerador kGeradorBradescoSacador;
extern const Gerador kGeradorBradescoSacadorRegistro7;
extern const Gerador kGeradorBrasil;
extern const Gerador kGeradorBrasilCBR641;
extern const Gerador kGeradorCaixa;
extern const Gerador kGeradorCaixaV2;
extern const Gerador kGeradorCitiBank;
extern const Gerador kGeradorCNAB240;
extern const Gerador kGeradorCorrespondenteAutBank;
extern const Gerador kGeradorCreditPartners;
extern const Gerador kGeradorCruzeiroDoSul;
extern const Gerador kGeradorDaycoval;
// This list need not follow the order of the procedures above (the Daycoval versions and the Itaú
// ones sit in other places there); nothing in this header depends on that order.
extern const Gerador kGeradorDaycovalv102018;
extern const Gerador kGeradorDaycovalv1;
extern const Gerador kGeradorDaycovalV2;
extern const Gerador kGeradorFactoringNA;
extern const Gerador kGeradorFibra;
extern const Gerador kGeradorFibraV3;
extern const Gerador kGeradorFibraV4;
extern const Gerador kGeradorFibraV5;
extern const Gerador kGeradorFIDCSEXODUS;
extern const Gerador kGeradorFinaxis;
extern const Gerador kGeradorHSBC;
extern const Gerador kGeradorIndustrialBrasil;
extern const Gerador kGeradorIndustrialBrasilV2;
extern const Gerador kGeradorIndustrialBrasilV3;
extern const Gerador kGeradorIndusval;
extern const Gerador kGeradorINTERCAP;
extern const Gerador kGeradorKobold;
// Built by mx::Descritor on Bradesco's format with Ouribank's header name, a type-2 message record
// after a detail with an invoice, and a refusal message for other layouts.
extern const Gerador kGeradorOuribank;
// Holds Paulista's header, detail and numbered trailer; its prepara_titulo hook looks up each
// title's boleto text, and the message record follows the detail only when that lookup stored
// lines.
extern const Gerador kGeradorPaulista;
// Its prepara hook stores the company code, or the company's collection identification when the
// code is empty, and both header and detail read it from there.
extern const Gerador kGeradorPine;
extern const Gerador kGeradorQIQuata;
extern const Gerador kGeradorItau;
extern const Gerador kGeradorItauVersaoJan00;
extern const Gerador kGeradorItauVersaoJan00Evolut;
extern const Gerador kGeradorItauNovoCNAB400;
extern const Gerador kGeradorProsper;
extern const Gerador kGeradorReal;
extern const Gerador kGeradorRendimento;
extern const Gerador kGeradorRendimentoV2;
extern const Gerador kGeradorRural;
extern const Gerador kGeradorSafra;
extern const Gerador kGeradorSafrav1;
extern const Gerador kGeradorSafrav2;
extern const Gerador kGeradorSafrav3;
extern const Gerador kGeradorSantander;
extern const Gerador kGeradorSantanderV2_0;
extern const Gerador kGeradorSicoob;
extern const Gerador kGeradorSicredi;
extern const Gerador kGeradorSicrediv1;
extern const Gerador kGeradorSifraBradesco;
extern const Gerador kGeradorSifraOpiniao;
extern const Gerador kGeradorSofisa;
extern const Gerador kGeradorSofisaV2;
extern const Gerador kGeradorSofisaV2sacador;
extern const Gerador kGeradorSofisaV3sacador;
extern const Gerador kGeradorSofisaV4sacador;
extern const Gerador kGeradorSulInvest;
extern const Gerador kGeradorTrendBank;
extern const Gerador kGeradorUnibanco;
extern const Gerador kGeradorUY3;
extern const Gerador kGeradorUbsPactual;
extern const Gerador kGeradorValeCred;
extern const Gerador kGeradorVoiter;
extern const Gerador kGeradorVotorantim;
extern const Gerador kGeradorZFAC;

}  // namespace remessa
}  // namespace korva

// The procedure of a unit (it runs the skeleton with the unit's descriptor)
// and its export, under the names of the export table.
#define KORVA_REMESSA_GERADOR(name, procedure, descriptor)                                  \
    namespace korva {                                                                       \
    void procedure(TF_ArquivoRemessaDetalhe** form) { remessa::GeraRemessa(form, remessa::descriptor); } \
    }                                                                                       \
    KORVA_REMESSA_EXPORT(name, procedure)
