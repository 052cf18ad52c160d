/*
 * Declares the return import procedures of namespace korva, one per bank, lender or layout, each
 * taking the host's form as a pointer to its pointer. A unit that defines one through
 * KORVA_RETORNO_400 gets a body, written by the macro inside namespace korva, that builds the
 * unit's Retorno400 once in a function-local static on the first call and passes the form
 * unchanged to ImportaRetorno400. That body must match the declaration here in name and signature.
 */
#pragma once
// The return import procedures, each run by its export with the host form
// reference.
#include "include/korva/retorno_form.h"

namespace korva {

void ImportaRetornoCobrancaUnibanco(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaAthena(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBocomBBM(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaQIQuata(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaUY3(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFinaxis(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaOuribank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSulInvest(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaValeCred(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRedFactoring(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSifraOpiniao(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCNAB240(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicoob(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBrasil(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFIDCSEXODUS(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSafra(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSafrav1(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFibraV3(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFibraV4(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFibra(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaAbcBrasil(TF_ArquivoRetornoDetalhe** form);
// Indusval's layout is a copy of RetornoFibraV3 with its own columns and bank 653 set over it. A
// change to Fibra's V3 layout therefore reaches Indusval in every field Indusval does not set
// again.
void ImportaRetornoCobrancaIndusval(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixaV2(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicredi(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicrediV2(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCitiBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaProsper(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaPine(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRural(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBanespa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCruzeiroDoSul(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaHSBC(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSantander(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBic(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBancoNordeste(TF_ArquivoRetornoDetalhe** form);
// Both Itaú procedures drive the same RetornoItau400 reading. The new CNAB 400 copy changes only
// procedimento, so the two differ in nothing but the name their log entries carry.
void ImportaRetornoCobrancaItauVersaoJan00(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaItauNovoCNAB400(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaVoiter(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaUbsPactual(TF_ArquivoRetornoDetalhe** form);
// Kobold's layout is a copy of RetornoItau400 with its own columns, reasons and liquidating
// occurrences. A change to the Itaú layout also changes Kobold wherever Kobold leaves that field
// as it is.
void ImportaRetornoCobrancaKobold(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaVotorantim(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaTrendBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoFactoringNa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCreditPartners(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaDaycoval(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaDaycovalv102018(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRendimento(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCorrespondenteAutBank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaIndustrialBrasil(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBanestes(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaPaulista(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSofisa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSofisaV2(TF_ArquivoRetornoDetalhe** form);

}  // namespace korva
