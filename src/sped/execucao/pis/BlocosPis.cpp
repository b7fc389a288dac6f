/*
 * Builds the PIS/COFINS file in two steps: while notes are read, their values go straight into
 * block C or are kept in lists, and once the reading ends the lists become blocks A, D, F, M and
 * 0. The run object carries the current note, the rates, the regime and the accounts, while the
 * lists here carry what is totalled over the period. Items reach the lists of block M through
 * BuscaCreditos or agrupaC175, and apuraM turns those lists into the balances the M registers
 * share. Block 0 needs the items used and block M needs the returns settled, so both come after
 * the notes.
 */
#include "sped/execucao/pis/BlocosPis.h"

#include "platform/sys/Texto.h"
#include "sped/epc/DOVaSpedPisCofins.h"
#include "sped/execucao/comum/CopiaRegistros.h"
#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/txt/SpedFields.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace sped::geracao
{
namespace
{
// Qt's toInt answers 0 when it cannot read the text, so an empty municipality code becomes 0 and
// raises no error.
int inteiroPis(const QString &s)
{
    return texto::So_NumerosT(s).toInt();
}
} // namespace

// Takes a percentage of a value in integers, so no binary fraction enters the result. A value of
// 1234.56 at 1.65 has raws 12345600 and 16500; their product 203702400000 divided by 1000000 gives
// 203702, that is 20.3702, which corta brings to 20.37.
Money contribuicao(Money valor, Money aliquota)
{
    // raw * raw is in 1e-8 units; the percent takes two more places: 1e-10, back to 1e-4 with one rounding
    const __int128 p = __int128(valor.raw()) * aliquota.raw();
    const __int128 d = 1000000;
    // Integer division cuts toward zero and the remainder takes the sign of p, so the rounding
    // below works on the size of the remainder and then moves q away from zero.
    __int128 q = p / d;
    const __int128 r = p % d;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    // A tie goes to the even neighbour: with a remainder of exactly 500000, q = 3 becomes 4 while
    // q = 2 stays 2. Doubling the remainder keeps the test in integers.
    if (r2 > d || (r2 == d && (q % 2 != 0)))
        q += p < 0 ? -1 : 1;
    return corta(Money::fromRaw(int64_t(q)), 2);
}

// An empty text answers a null date, which callers store as it is; a text that is filled but is no
// date throws, which ends the filling of the block that asked for it.
QDate BlocosPis::data(const QString &ddmmyyyy)
{
    if (ddmmyyyy.isEmpty())
        return {};
    const QDate d = sped::dataDeTexto(ddmmyyyy);
    if (!d.isValid())
        throw std::runtime_error(("Data inválida: " + ddmmyyyy).toStdString());
    return d;
}

// Empties the lists totalled over the period. The M lists only grow by addition, so a second run
// without this call would add to the first one's totals. State kept in run, such as the IC010 that
// abreC tests, is not touched here.
void BlocosPis::limpa()
{
    Reg_C175.clear();
    Reg_A100.clear();
    Reg_D500.clear();
    Reg_F100.clear();
    Reg_M100.clear();
    Reg_M500.clear();
    Reg_M105.clear();
    Reg_M505.clear();
    Reg_M210.clear();
    Reg_M610.clear();
    Reg_M400.clear();
    Reg_M800.clear();
    Reg_M110.clear();
    devolvidos.clear();
    itensUsados.clear();
}

// ---- block 0 ----

void BlocosPis::Gera_Bloco_0()
{
    // Has to run after the notes are read and grouped, although block 0 opens the file: registers
    // 0190 and 0200 are chosen from itensUsados, Reg_A100 and Reg_F100, which are complete only
    // then.
    epc::TBloco_0 &b = arquivo.Bloco_0();
    epc::TRegistro0000 *r0 = b.Registro0000New();
    r0->COD_VER = epc::StrToCodVer(run.pVersao);
    r0->TIPO_ESCRIT = epc::tpEscrOriginal;
    r0->IND_SIT_ESP = epc::indNenhum; // a regular month: no opening, split, merger or closing
    r0->NOME = texto::RemoveAcento(loja.razao);
    r0->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    r0->UF = loja.estado;
    r0->COD_MUN = inteiroPis(loja.codIbge);
    r0->IND_NAT_PJ = epc::indNatPJSocEmpresariaGeral;
    r0->IND_ATIV = epc::indAtivComercio;
    b.Registro0001New()->IND_MOV = epc::imComDados;

    epc::TRegistro0100 *c = b.Registro0100New();
    c->NOME = texto::RemoveAcento(run.pC_NOME);
    c->CPF = run.pC_CPF;
    c->CRC = run.pC_CRC;
    c->CNPJ = run.pC_CNPJ;
    c->CEP = texto::So_NumerosT(run.pC_CEP);
    c->END = run.pC_ENDERECO;
    c->NUM = run.pC_NUM;
    c->COMPL = run.pC_COMPL;
    c->BAIRRO = run.pC_BAIRRO;
    c->FONE = run.pC_FONE;
    c->EMAIL = run.pC_EMAIL;
    c->COD_MUN = inteiroPis(run.pC_COD_MUN);

    epc::TRegistro0110 *t = b.Registro0110New();
    // Regime 2 is the cumulative one and 3 the non-cumulative one. Under another regime the 0110
    // register is still created, but these four fields keep the values it was born with.
    if (run.p_Regime == 2 || run.p_Regime == 3)
    {
        t->COD_INC_TRIB = run.p_Regime == 2 ? epc::codEscrOpIncCumulativo : epc::codEscrOpIncNaoCumulativo;
        t->IND_APRO_CRED = epc::indMetodoApropriacaoDireta;
        t->COD_TIPO_CONT = epc::codIndTipoConExclAliqBasica;
        t->IND_REG_CUM = epc::StrToIndRegCum(QStringLiteral("9"));
    }

    epc::TRegistro0140 *e = b.Registro0140New();
    e->COD_EST = texto::So_NumerosT(run.p_Cnpj);
    e->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    e->NOME = loja.razao;
    e->UF = loja.estado;
    e->IE = texto::So_NumerosT(loja.inscricao);
    e->COD_MUN = inteiroPis(loja.codIbge);

    if (status)
        status(QStringLiteral("Processando Registro 0150"));
    for (const Participante &p : run.cds.linhas())
    {
        epc::TRegistro0150 *r = b.Registro0150New();
        r->COD_PART = p.cod_part;
        r->NOME = p.nome;
        r->COD_PAIS = QStringLiteral("1058");
        r->CNPJ = p.cnpj;
        r->CPF = p.cpf;
        r->COD_MUN = inteiroPis(p.cod_mun);
        r->END = p.end;
        r->NUM = p.num;
        r->COMPL = p.complemento;
        r->BAIRRO = p.bairro;
    }
    // only the items a register names, and their units: the validator refuses a 0200 or 0190 nobody references
    QSet<QString> usados = itensUsados;
    // Services and rents keep their item code in their own lists and do not pass through
    // itensUsados, so they are joined here; without this their products would be missing from
    // 0200.
    for (const TReg_A100 &a : std::as_const(Reg_A100))
        usados.insert(a.COD_ITEM);
    for (const TReg_F100 &f : std::as_const(Reg_F100))
        usados.insert(f.COD_ITEM);
    // Takes one entry for each product used, so the same unit can appear here many times;
    // unidadesUsadas receives the raw list and answers the rows for 0190.
    QList<QString> unidades;
    for (const ProdutoSped &p : run.cds1.linhas())
        if (usados.contains(p.cod_item))
            unidades.append(p.unid_inv);
    for (const UnidadeSped &u : unidadesUsadas(unidades))
    {
        epc::TRegistro0190 *r = b.Registro0190New();
        r->UNID = u.unid;
        r->DESCR = u.descr;
    }
    if (status)
        status(QStringLiteral("Processando Registro 0200"));
    for (const ProdutoSped &p : run.cds1.linhas())
    {
        // The same test that chose the units above. Both loops must use the same set, or a 0200
        // could name a unit that has no 0190.
        if (!usados.contains(p.cod_item))
            continue;
        epc::TRegistro0200 *r = b.Registro0200New();
        r->COD_ITEM = p.cod_item;
        r->DESCR_ITEM = p.descr_item;
        r->COD_BARRA = p.cod_barra;
        r->UNID_INV = p.unid_inv;
        r->TIPO_ITEM = epc::StrToTipoItem(p.tipo_item);
        r->COD_NCM = p.cod_ncm;
        r->COD_GEN = p.cod_gen;
        // The rate comes as text, with a decimal comma in some cases; Money::fromString gets a
        // point instead, and a rate it cannot read becomes zero without stopping the run.
        const QString aliq = texto::So_Numerosv(p.aliq_icms).replace(u',', u'.');
        r->ALIQ_ICMS = QVariant::fromValue(Money::fromString(aliq).value_or(Money()));
    }
    // These codes are what the bills quote in COD_INF: Gera_BlocoC500 uses 000001 to 000003 and
    // Gera_D500 uses 000004. A code changed here must be changed there too. The four rows are
    // written even when the period has no such bill.
    static const char *const textos[][2] = {{"000001", "Consumo Energia Eletrica"},
                                            {"000002", "Consumo Agua"},
                                            {"000003", "Consumo Gas"},
                                            {"000004", "Comunic./Telecom"}};
    for (const auto &tx : textos)
    {
        epc::TRegistro0450 *r = b.Registro0450New();
        r->COD_INF = QString::fromLatin1(tx[0]);
        r->TXT = QString::fromLatin1(tx[1]);
    }
    // The start date is parsed once and given to each account as its change date.
    // QDate::fromString answers an invalid date, not an error, when the text is not in this exact
    // format.
    const QDate ini = QDate::fromString(loja.dataIni, QStringLiteral("dd/MM/yyyy"));
    for (const TReg_0500 &a : std::as_const(run.Reg_0500))
    {
        epc::TRegistro0500 *r = b.Registro0500New();
        r->DT_ALT = ini;
        r->COD_NAT_CC = epc::StrToNaturezaConta(a.COD_NAT_CC);
        r->IND_CTA = epc::StrToIndCTA(a.IND_CTA);
        r->NIVEL = a.NIVEL;
        r->COD_CTA = a.COD_CTA;
        r->NOME_CTA = a.NOME_CTA;
        // An account with no referential account is written with "0", so the field is not left
        // empty.
        r->COD_CTA_REF = a.COD_CTA_REF.isEmpty() ? QStringLiteral("0") : a.COD_CTA_REF;
        r->CNPJ_EST = texto::So_NumerosT(run.p_Cnpj);
    }
}

// Answers the account that the kind of note decides by itself, or null when the items have to
// decide. The register mark is tested before the model, so a note marked A100 gets the services
// account whatever its model. The pointer leads into run and is valid only while run lives.
const QString *BlocosPis::contaDaNota(const QString &llRegistro, const QString &lModelo) const
{
    if (llRegistro == u"A100")
        return &run.servi.cc;
    if (llRegistro == u"F100")
        return &run.alug.cc;
    if (lModelo == u"06")
        return &run.luz.cc;
    if (lModelo == u"22")
        return &run.tele.cc;
    if (lModelo == u"21")
        return &run.comu.cc;
    if (lModelo == u"28")
        return &run.gas.cc;
    if (lModelo == u"29")
        return &run.agua.cc;
    return nullptr;
}

// Answers the account that the CFOP decides, or null to let the product type decide. Consumption
// codes are tested first, then 1908 and 2908, then the ranges; so 1556 gives the consumption
// account, 1303 the one of comu and 1253 the one of luz.
const QString *BlocosPis::contaDoCfop(const QString &lCFOP) const
{
    // Each pair is a range of CFOPs; a pair written high to low holds none.
    struct Faixa
    {
        int de, ate;
        const ContaSped ExecucaoPis::*conta;
    };
    static const Faixa faixas[] = {{1301, 1306, &ExecucaoPis::comu},
                                   {2301, 2306, &ExecucaoPis::comu},
                                   {1251, 1257, &ExecucaoPis::luz},
                                   {2251, 2257, &ExecucaoPis::luz},
                                   {1556, 1257, &ExecucaoPis::gas}};
    // A negative number means the CFOP has no numeric form here, and the same questions are then
    // asked of its text.
    int cfop = cfopNumero(lCFOP);
    if (cfop >= 0)
    {
        if (cfopConsumo(cfop))
            return &run.consumo.cc;
        if (cfop == 1908 || cfop == 2908)
            return &run.alug.cc;
    }
    else
    {
        if (cfopConsumo(lCFOP))
            return &run.consumo.cc;
        if (lCFOP == u"1908" || lCFOP == u"2908")
            return &run.alug.cc;
        bool ok = false;
        // The text may still be readable by toInt, and in that case the ranges below are tried;
        // otherwise no CFOP rule applies.
        cfop = lCFOP.toInt(&ok);
        if (!ok)
            return nullptr;
    }
    for (const Faixa &f : faixas)
        if (cfop >= f.de && cfop <= f.ate)
            return &(run.*f.conta).cc;
    return nullptr;
}

// Looks the product type up in a fixed table. A type outside it, such as "00" or an empty one,
// falls to the comp account, so an answer is always given and RetornaContaContabil needs no
// further default.
const QString &BlocosPis::contaDoTipo(const QString &lTipoProduto) const
{
    static const std::pair<const char *, const ContaSped ExecucaoPis::*> tipos[] = {
        {"08", &ExecucaoPis::ativo},  {"07", &ExecucaoPis::consumo}, {"02", &ExecucaoPis::embal},
        {"01", &ExecucaoPis::matpr},  {"10", &ExecucaoPis::outrins}, {"99", &ExecucaoPis::outrins},
        {"03", &ExecucaoPis::proces}, {"04", &ExecucaoPis::prodaca}, {"05", &ExecucaoPis::subprod},
        {"06", &ExecucaoPis::prodint}};
    for (const auto &[codigo, conta] : tipos)
        if (lTipoProduto == QLatin1StringView(codigo))
            return (run.*conta).cc;
    return run.comp.cc;
}

// The first rule that answers wins: the note, then the CFOP, then the product type. For a goods
// note of model 55, an item of type "01" with CFOP 1102 matches no note or CFOP rule and gets the
// matpr account; the same item with CFOP 1556 gets the consumption account.
QString BlocosPis::RetornaContaContabil(const QString &lTipoProduto, const QString &lCFOP, const QString &llRegistro,
                                        const QString &lModelo) const
{
    if (const QString *c = contaDaNota(llRegistro, lModelo))
        return *c;
    if (const QString *c = contaDoCfop(lCFOP))
        return *c;
    return contaDoTipo(lTipoProduto);
}

// ---- block C ----

void BlocosPis::abreC()
{
    // Called by both writers of block C, since either the goods notes or the consumption bills may
    // come first. The establishment register C010 must exist before the documents that belong to
    // it.
    epc::TBloco_C &c = arquivo.Bloco_C();
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    // IC010 lives in run and marks that C010 was already written; any value other than zero stops
    // a second one, however many notes follow.
    if (run.IC010 == 0)
    {
        run.IC010 = 8;
        epc::TRegistroC010 *r = c.RegistroC010New();
        r->CNPJ = texto::So_NumerosT(run.p_Cnpj);
        r->IND_ESCRI = epc::IndEscriIndividualizado;
    }
}

// Writes the notes in run.Reg_C100 with their details. Items are not matched to a note: each note
// receives the whole of Reg_C170, or of Reg_C175, so the lists must hold the details of the
// current note only. For model 65 agrupaC175 must have run before, as it fills Reg_C175 and the
// note's totals.
void BlocosPis::Gera_BlocoC()
{
    abreC();
    epc::TBloco_C &c = arquivo.Bloco_C();
    for (const TReg_C100 &n : std::as_const(run.Reg_C100))
    {
        epc::TRegistroC100 *r = c.RegistroC100New();
        // The shared copy goes first, so the assignments below have the last word on the fields
        // they set.
        copiaC100(r, n);
        r->IND_OPER = n.ind_oper == 1 ? epc::tpSaidaPrestacao : epc::tpEntradaAquisicao;
        r->IND_EMIT = n.ind_emit == u"0" ? epc::edEmissaoPropria : epc::edTerceiros;
        r->COD_SIT = epc::StrToCodSit(n.cod_sit);
        r->DT_DOC = data(n.dt_doc);
        r->DT_E_S = data(n.dt_e_s);
        r->IND_PGTO = epc::StrToIndPgto(n.ind_pgto);
        r->IND_FRT = epc::tfSemCobrancaFrete;
        // Model 65 is written by summaries (C175) and the other models by items (C170). Since a
        // summary names no product, the items of a model 65 note are not added to itensUsados and
        // this path asks for no 0200 for them.
        if (n.cod_mod != u"65")
            for (const TReg_C170 &it : std::as_const(run.Reg_C170))
            {
                epc::TRegistroC170 *i = c.RegistroC170New();
                copiaC170(i, it);
                itensUsados.insert(it.COD_ITEM);
                i->QTD = QVariant::fromValue(it.QTD);
                i->IND_MOV = epc::StrToIndMovFisica(it.IND_MOV);
                i->CST_ICMS = epc::StrToCstIcms(it.CST_ICMS);
                i->IND_APUR = epc::iaMensal;
                // not taxed by IPI: an entry takes the code of the entry range, an exit the one of the exits
                i->CST_IPI = n.ind_oper == 1 ? epc::stipiSaidaNaoTributada : epc::stipiEntradaNaoTributada;
                i->CST_PIS = epc::StrToCstPis(it.CST_PIS);
                i->VL_BC_PIS = QVariant::fromValue(it.VL_BC_PIS);
                i->ALIQ_PIS_PERC = QVariant::fromValue(it.ALIQ_PIS_PERC);
                i->VL_PIS = QVariant::fromValue(it.VL_PIS);
                i->CST_COFINS = epc::StrToCstCofins(it.CST_COFINS);
                i->VL_BC_COFINS = QVariant::fromValue(it.VL_BC_COFINS);
                i->ALIQ_COFINS_PERC = QVariant::fromValue(it.ALIQ_COFINS_PERC);
                i->VL_COFINS = QVariant::fromValue(it.VL_COFINS);
                i->COD_CTA = it.COD_CTA;
            }
        else
            for (const TReg_C175 &s : std::as_const(Reg_C175))
            {
                epc::TRegistroC175 *i = c.RegistroC175New();
                i->CFOP = s.CFOP;
                i->VL_OPR = QVariant::fromValue(s.VL_OPR);
                i->VL_DESC = QVariant::fromValue(s.VL_DESC);
                i->CST_PIS = epc::StrToCstPis(s.CST_PIS);
                i->VL_BC_PIS = QVariant::fromValue(s.VL_BC_PIS);
                i->ALIQ_PIS = QVariant::fromValue(s.ALIQ_PIS);
                i->VL_PIS = QVariant::fromValue(s.VL_PIS);
                i->CST_COFINS = epc::StrToCstCofins(s.CST_COFINS);
                i->VL_BC_COFINS = QVariant::fromValue(s.VL_BC_COFINS);
                i->ALIQ_COFINS = QVariant::fromValue(s.ALIQ_COFINS);
                i->VL_COFINS = QVariant::fromValue(s.VL_COFINS);
                i->COD_CTA = s.COD_CTA;
            }
    }
}

void BlocosPis::descarregaC()
{
    arquivo.DescarregaBloco_C();
}

void BlocosPis::agrupaC175()
{
    // Turns the items of the current note into one summary for each chave190, then adds each
    // summary to the lists of block M. Those lists only accumulate, so a second call for the same
    // note would count its revenue twice.
    Reg_C175.clear();
    // The loop below starts a new summary whenever the key changes, so items with the same key
    // must stand together; unsorted, one group would split into several summaries.
    SortReg(run.Reg_C170, int(run.Reg_C170.size()) - 1);
    Money icms, pis, cofins;
    QString chave;
    // Closes the last summary of Reg_C175. It must run once for each group and only after its last
    // item, because the contribution is figured on the complete base and the result is passed on
    // to block M at once.
    const auto entrega = [&, this]
    {
        const int i = int(Reg_C175.size()) - 1;
        // the summary's PIS/COFINS is its base times its rate rounded once, as the NF-e figures a document's, never
        // the sum of its items' values; the note takes the summaries'
        TReg_C175 &g = Reg_C175[i];
        g.VL_PIS = valorDoDocumento(g.VL_BC_PIS, g.ALIQ_PIS);
        g.VL_COFINS = valorDoDocumento(g.VL_BC_COFINS, g.ALIQ_COFINS);
        pis += g.VL_PIS;
        cofins += g.VL_COFINS;
        // CST 01 is taxed revenue and goes to M210/M610; summaries with another CST go to
        // M400/M800, the revenue without contribution. The CST of PIS decides for both
        // contributions.
        if (Reg_C175.at(i).CST_PIS == u"01")
            BuscaM210_610(i, QStringLiteral("01"));
        else
            BuscaM400_800(i);
    };
    for (const TReg_C170 &it : std::as_const(run.Reg_C170))
    {
        // The test for an empty list opens the first summary even when the first item's key is
        // empty and so equals the initial chave.
        if (Reg_C175.isEmpty() || it.chave190 != chave)
        {
            if (!Reg_C175.isEmpty())
                entrega();
            TReg_C175 g;
            g.CFOP = it.CFOP;
            g.CST_PIS = it.CST_PIS;
            g.ALIQ_PIS = it.ALIQ_PIS_PERC;
            g.CST_COFINS = it.CST_COFINS;
            g.ALIQ_COFINS = it.ALIQ_COFINS_PERC;
            g.COD_CTA = run.merc.cc;
            Reg_C175.append(g);
            chave = it.chave190;
        }
        TReg_C175 &g = Reg_C175.last();
        // The value of the operation is net of the discount: an item of 100.00 with 10.00 off adds
        // 90.00.
        g.VL_OPR += it.VL_ITEM - it.VL_DESC;
        g.VL_BC_PIS += it.VL_BC_PIS;
        g.VL_BC_COFINS += it.VL_BC_COFINS;
        icms += it.VL_ICMS;
    }
    // No key change follows the last group, so it is closed here; a note without items has no
    // group to close.
    if (!Reg_C175.isEmpty())
        entrega();
    // The note's own totals are replaced by the sums of its summaries, so C100 agrees with the
    // C175 rows that Gera_BlocoC writes under it.
    if (!run.Reg_C100.isEmpty())
    {
        TReg_C100 &n = run.Reg_C100.last();
        n.vl_icms = icms;
        n.vl_pis = pis;
        n.vl_cofins = cofins;
    }
}

// Writes the first note of Reg_C100 as a consumption bill, with one C501 for PIS and one C505 for
// COFINS. The caller decides the CSTs, the nature of the credit and the account; rates and amounts
// come from run.
void BlocosPis::Gera_BlocoC500(const QString &lCST_PIS, const QString &lCST_COFINS, const QString &lNatCred,
                               const QString &lConta)
{
    abreC();
    epc::TBloco_C &c = arquivo.Bloco_C();
    const TReg_C100 &n = run.Reg_C100.constFirst();
    // Only regime 3 takes credit. In the others the bill is still written with its base, but the
    // rates and the contributions are zero.
    const bool credito = run.p_Regime == 3;
    const Money pis = credito ? contribuicao(n.vl_merc, run.p_Pis) : Money();
    const Money cofins = credito ? contribuicao(n.vl_merc, run.p_Cofins) : Money();
    bool ok = false;
    const int num = n.num_doc.toInt(&ok);
    // Checked before the register is created, so a number that is not an integer leaves no
    // half-filled C500 in the block.
    if (!ok)
        throw std::runtime_error(("Número de documento inválido: " + n.num_doc).toStdString());
    epc::TRegistroC500 *r = c.RegistroC500New();
    r->COD_PART = n.cod_par;
    r->COD_MOD = n.cod_mod;
    r->SER = n.ser;
    r->SUB = 0;
    r->COD_SIT = epc::sdfRegular;
    r->NUM_DOC = num;
    r->DT_DOC = data(n.dt_doc);
    r->DT_ENT = data(n.dt_e_s);
    r->VL_DOC = n.vl_doc;
    r->VL_ICMS = n.vl_icms;
    // Model 29 gets the water text and 28 the gas text of register 0450; every other model falls
    // to energy.
    r->COD_INF = n.cod_mod == u"29"   ? QStringLiteral("000002")
                 : n.cod_mod == u"28" ? QStringLiteral("000003")
                                      : QStringLiteral("000001");
    r->VL_PIS = pis;
    r->VL_COFINS = cofins;
    // The access key is written only for the electronic models; the other bills leave the field as
    // created.
    if (n.cod_mod == u"55" || n.cod_mod == u"65")
        r->CHV_DOCe = n.chv_nfe;
    // Codes are compared as text, which works because they have two digits: "53" stays as it is,
    // while "56" or "98" is written as "50".
    const auto cst = [](const QString &s) { return s > u"53" ? QStringLiteral("50") : s; };
    epc::TRegistroC501 *p = c.RegistroC501New();
    p->CST_PIS = epc::StrToCstPis(cst(lCST_PIS));
    p->VL_ITEM = n.vl_doc;
    p->NAT_BC_CRED = epc::StrToNatBcCred(lNatCred);
    p->VL_BC_PIS = n.vl_merc;
    p->ALIQ_PIS = credito ? run.p_Pis : Money();
    p->VL_PIS = pis;
    p->COD_CTA = lConta;
    epc::TRegistroC505 *f = c.RegistroC505New();
    f->CST_COFINS = epc::StrToCstCofins(cst(lCST_COFINS));
    f->VL_ITEM = n.vl_doc;
    f->NAT_BC_CRED = epc::StrToNatBcCred(lNatCred);
    f->VL_BC_COFINS = n.vl_merc;
    f->ALIQ_COFINS = credito ? run.p_Cofins : Money();
    f->VL_COFINS = cofins;
    f->COD_CTA = lConta;
}

// ---- block D ----

void BlocosPis::Gera_D500(int lI, const QString &lMod)
{
    // Keeps the bill in Reg_D500 for Gera_Bloco_D500, copying what it needs because the current
    // note in run is replaced as the reading goes on. The contributions are figured here under any
    // regime and are left out later, when the block is written, if the regime takes no credit.
    const TReg_C100 &n = run.Reg_C100.at(lI);
    TReg_D500Pis d;
    d.IND_OPER = QStringLiteral("0");
    d.IND_EMIT = QStringLiteral("1");
    d.COD_PART = n.cod_par;
    d.COD_MOD = lMod;
    d.COD_SIT = QStringLiteral("00");
    d.SER = n.ser;
    d.NUM_DOC = n.num_doc;
    d.DT_DOC = n.dt_doc;
    d.DT_A_P = n.dt_e_s;
    d.VL_DOC = n.vl_doc;
    d.VL_SERV = n.vl_merc;
    d.VL_BC_ICMS = n.vl_bc_icms;
    d.VL_ICMS = n.vl_icms;
    d.COD_INF = QStringLiteral("000004");
    d.VL_PIS = contribuicao(n.vl_merc, run.p_Pis);
    d.VL_COFINS = contribuicao(n.vl_merc, run.p_Cofins);
    Reg_D500.append(d);
}

// Writes the bills collected by Gera_D500, each followed by its D501 and D505. It is meant for
// after the reading, when the list is complete, since the opening registers are created at each
// call.
void BlocosPis::Gera_Bloco_D500()
{
    epc::TBloco_D &b = arquivo.Bloco_D();
    b.RegistroD001New()->IND_MOV = epc::imComDados;
    b.RegistroD010New()->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    const bool credito = run.p_Regime == 3;
    for (const TReg_D500Pis &d : std::as_const(Reg_D500))
    {
        bool ok = false;
        // The number is kept as text until now, so a bad one is found only while the block is
        // being written, after the registers of the earlier bills were created.
        const int num = d.NUM_DOC.toInt(&ok);
        if (!ok)
            throw std::runtime_error(("Número de documento inválido: " + d.NUM_DOC).toStdString());
        epc::TRegistroD500 *r = b.RegistroD500New();
        r->IND_OPER = epc::StrToIndOper(d.IND_OPER);
        r->IND_EMIT = epc::StrToIndEmit(d.IND_EMIT);
        r->COD_PART = d.COD_PART;
        r->COD_MOD = d.COD_MOD;
        r->COD_SIT = epc::StrToCodSit(d.COD_SIT);
        r->SER = d.SER;
        r->SUB = 1;
        r->NUM_DOC = num;
        r->DT_DOC = data(d.DT_DOC);
        r->DT_A_P = data(d.DT_A_P);
        r->VL_DOC = d.VL_DOC;
        r->VL_DESC = d.VL_DESC;
        r->VL_SERV = d.VL_SERV;
        r->VL_SERV_NT = d.VL_SERV_NT;
        r->VL_TERC = d.VL_TERC;
        r->VL_DA = d.VL_DA;
        r->VL_BC_ICMS = d.VL_BC_ICMS;
        r->VL_ICMS = d.VL_ICMS;
        r->COD_INF = d.COD_INF;
        // The base stays in D501 and D505 under every regime; only the rates and the amounts
        // become zero when there is no credit.
        r->VL_PIS = credito ? d.VL_PIS : Money();
        r->VL_COFINS = credito ? d.VL_COFINS : Money();
        // Model 21 has the comu account and the other model that comes here the tele one, the same
        // choice contaDaNota makes.
        const QString conta = d.COD_MOD == u"21" ? run.comu.cc : run.tele.cc;
        epc::TRegistroD501 *p = b.RegistroD501New();
        p->CST_PIS = epc::StrToCstPis(QStringLiteral("50"));
        p->VL_ITEM = d.VL_SERV;
        p->NAT_BC_CRED = epc::StrToNatBcCred(QStringLiteral("13"));
        p->VL_BC_PIS = d.VL_SERV;
        p->ALIQ_PIS = credito ? run.p_Pis : Money();
        p->VL_PIS = credito ? d.VL_PIS : Money();
        p->COD_CTA = conta;
        epc::TRegistroD505 *f = b.RegistroD505New();
        f->CST_COFINS = epc::StrToCstCofins(QStringLiteral("50"));
        f->VL_ITEM = d.VL_SERV;
        f->NAT_BC_CRED = epc::StrToNatBcCred(QStringLiteral("13"));
        f->VL_BC_COFINS = d.VL_SERV;
        f->ALIQ_COFINS = credito ? run.p_Cofins : Money();
        f->VL_COFINS = credito ? d.VL_COFINS : Money();
        f->COD_CTA = conta;
    }
}

// ---- block A ----

void BlocosPis::Gera_A100(int lI, int l170, const QString &lNAT_BC_CRED)
{
    // Keeps a service bill for Gera_Bloco_A. Both indexes must exist in the run's lists, as
    // QList::at does not accept one out of range. The product named is the one of item l170 alone,
    // while the values are those of the whole note.
    const TReg_C100 &n = run.Reg_C100.at(lI);
    TReg_A100 a;
    a.IND_OPER = QStringLiteral("0");
    a.IND_EMIT = QStringLiteral("1");
    a.COD_PART = n.cod_par;
    a.COD_SIT = QStringLiteral("00");
    a.SER = n.ser;
    a.NUM_DOC = n.num_doc;
    a.DT_DOC = n.dt_doc;
    a.DT_EXE_SERV = n.dt_e_s;
    a.VL_DOC = n.vl_doc;
    a.IND_PGTO = QStringLiteral("0");
    a.VL_BC_PIS = n.vl_merc;
    a.VL_BC_COFINS = n.vl_merc;
    a.VL_PIS = contribuicao(n.vl_merc, run.p_Pis);
    a.VL_COFINS = contribuicao(n.vl_merc, run.p_Cofins);
    // The ISS and the description of the service are run state and not part of the note record, so
    // they must already hold this bill's data when the method is called.
    a.VL_ISS = run.pValISS;
    a.COD_ITEM = run.Reg_C170.at(l170).COD_ITEM;
    a.NAT_BC_CRED = lNAT_BC_CRED;
    a.DESC_SERV = run.PDescServ;
    Reg_A100.append(a);
}

// Writes each service bill as one A100 with a single A170 that carries the whole document, which
// is why the item number is fixed at 1 and the item's value is VL_DOC.
void BlocosPis::Gera_Bloco_A()
{
    epc::TBloco_A &b = arquivo.Bloco_A();
    b.RegistroA001New()->IND_MOV = epc::imComDados;
    b.RegistroA010New()->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    for (const TReg_A100 &a : std::as_const(Reg_A100))
    {
        epc::TRegistroA100 *r = b.RegistroA100New();
        r->IND_OPER = epc::StrToIndOper(a.IND_OPER);
        r->IND_EMIT = epc::StrToIndEmit(a.IND_EMIT);
        r->COD_PART = a.COD_PART;
        r->COD_SIT = epc::StrToCodSit(a.COD_SIT);
        r->SER = a.SER;
        r->SUB = a.SUB;
        r->NUM_DOC = a.NUM_DOC;
        r->CHV_NFSE = a.CHV_NFSE;
        r->DT_DOC = data(a.DT_DOC);
        r->DT_EXE_SERV = data(a.DT_EXE_SERV);
        r->VL_DOC = QVariant::fromValue(a.VL_DOC);
        r->IND_PGTO = epc::StrToIndPgto(a.IND_PGTO);
        r->VL_DESC = QVariant::fromValue(a.VL_DESC);
        r->VL_BC_PIS = QVariant::fromValue(a.VL_BC_PIS);
        r->VL_PIS = QVariant::fromValue(a.VL_PIS);
        r->VL_BC_COFINS = QVariant::fromValue(a.VL_BC_COFINS);
        r->VL_COFINS = QVariant::fromValue(a.VL_COFINS);
        r->VL_PIS_RET = QVariant::fromValue(a.VL_PIS_RET);
        r->VL_COFINS_RET = QVariant::fromValue(a.VL_COFINS_RET);
        r->VL_ISS = QVariant::fromValue(a.VL_ISS);
        epc::TRegistroA170 *i = b.RegistroA170New();
        i->NUM_ITEM = 1;
        i->COD_ITEM = a.COD_ITEM;
        i->DESCR_COMPL = a.DESC_SERV;
        i->VL_ITEM = QVariant::fromValue(a.VL_DOC);
        i->VL_DESC = QVariant::fromValue(Money());
        i->NAT_BC_CRED = epc::StrToNatBcCred(a.NAT_BC_CRED);
        i->IND_ORIG_CRED = epc::StrToIndOrigCred(QStringLiteral("0"));
        i->CST_PIS = epc::StrToCstPis(QStringLiteral("50"));
        i->CST_COFINS = epc::StrToCstCofins(QStringLiteral("50"));
        i->VL_BC_PIS = QVariant::fromValue(a.VL_BC_PIS);
        // The rate comes from run while the amount was figured earlier by Gera_A100, so the rates
        // in run must not change between the two calls.
        i->ALIQ_PIS = QVariant::fromValue(run.p_Pis);
        i->VL_PIS = QVariant::fromValue(a.VL_PIS);
        i->VL_BC_COFINS = QVariant::fromValue(a.VL_BC_COFINS);
        i->ALIQ_COFINS = QVariant::fromValue(run.p_Cofins);
        i->VL_COFINS = QVariant::fromValue(a.VL_COFINS);
        i->COD_CTA = run.servi.cc;
    }
}

// ---- block F ----

void BlocosPis::Gera_F100(int lI, int l170, const QString &lNAT_BC_CRED)
{
    // Keeps a rent for Gera_Bloco_F100. Unlike the service bill, the record carries its own rates,
    // CSTs and account, so the writer needs nothing more from run about the operation. The date of
    // the operation is the issue date of the note.
    const TReg_C100 &n = run.Reg_C100.at(lI);
    TReg_F100 f;
    f.IND_OPER = QStringLiteral("0");
    f.COD_PART = n.cod_par;
    f.COD_ITEM = run.Reg_C170.at(l170).COD_ITEM;
    f.DT_OPER = n.dt_doc;
    f.VL_OPER = n.vl_doc;
    f.CST_PIS = QStringLiteral("50");
    f.VL_BC_PIS = n.vl_merc;
    f.ALIQ_PIS = run.p_Pis;
    f.VL_PIS = contribuicao(n.vl_merc, run.p_Pis);
    f.CST_COFINS = QStringLiteral("50");
    f.VL_BC_COFINS = n.vl_merc;
    f.ALIQ_COFINS = run.p_Cofins;
    f.VL_COFINS = contribuicao(n.vl_merc, run.p_Cofins);
    f.NAT_BC_CRED = lNAT_BC_CRED;
    f.IND_ORIG_CRED = QStringLiteral("0");
    f.COD_CTA = run.alug.cc;
    f.DESC_DOC_OPER = QStringLiteral("Aluguéis");
    Reg_F100.append(f);
}

// Copies the kept rents one to one into F100, turning the codes and the date text into the model's
// types; a date that cannot be read stops the filling.
void BlocosPis::Gera_Bloco_F100()
{
    epc::TBloco_F &b = arquivo.Bloco_F();
    b.RegistroF001New()->IND_MOV = epc::imComDados;
    b.RegistroF010New()->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    for (const TReg_F100 &f : std::as_const(Reg_F100))
    {
        epc::TRegistroF100 *r = b.RegistroF100New();
        r->IND_OPER = epc::StrToIndTpOperacaoReceita(f.IND_OPER);
        r->COD_PART = f.COD_PART;
        r->COD_ITEM = f.COD_ITEM;
        r->DT_OPER = data(f.DT_OPER);
        r->VL_OPER = f.VL_OPER;
        r->CST_PIS = epc::StrToCstPis(f.CST_PIS);
        r->VL_BC_PIS = f.VL_BC_PIS;
        r->ALIQ_PIS = f.ALIQ_PIS;
        r->VL_PIS = f.VL_PIS;
        r->CST_COFINS = epc::StrToCstCofins(f.CST_COFINS);
        r->VL_BC_COFINS = f.VL_BC_COFINS;
        r->ALIQ_COFINS = f.ALIQ_COFINS;
        r->VL_COFINS = f.VL_COFINS;
        r->NAT_BC_CRED = epc::StrToNatBcCred(f.NAT_BC_CRED);
        r->IND_ORIG_CRED = epc::StrToIndOrigCred(f.IND_ORIG_CRED);
        r->COD_CTA = f.COD_CTA;
        r->COD_CCUS = f.COD_CCUS;
        r->DESC_DOC_OPER = f.DESC_DOC_OPER;
    }
}

// ---- block M ----

void BlocosPis::BuscaCreditos(int lI170, const QString &lNAT_BC_CRED, const QString &lDESC)
{
    // Sends one item to the lists of block M by direction and CST. CFOP 1102 with CST 50 feeds the
    // credits; 5102 with CST 01 feeds the taxed revenue and with CST 04 the untaxed one; an exit
    // with CST 49 counts only if it is a return under regime 3. Call it once for each item, since
    // every path adds up.
    const TReg_C170 &it = run.Reg_C170.at(lI170);
    const int cfop = cfopNumero(it.CFOP);
    // Below 5000 is an entry. When the CFOP has no numeric form the comparison is made on the
    // code's text.
    if (cfop >= 0 ? cfop < 5000 : comparaCodigo(it.CFOP, u"5000") < 0)
    {
        // Entries with CST from 70 on give no credit, 98 excepted. The regime is not tested here
        // because BuscaM100_500 leaves at once when it is not 3.
        if (comparaCodigo(it.CST_PIS, u"70") < 0 || it.CST_PIS == u"98")
            BuscaM100_500(QStringLiteral("101"), it.CST_PIS, it.CST_COFINS, lNAT_BC_CRED, lDESC, it.ALIQ_PIS_PERC,
                          it.VL_BC_PIS, it.ALIQ_COFINS_PERC, it.VL_BC_COFINS);
    }
    else if (it.CST_PIS == u"01")
        BuscaM210_610_B(lI170, QStringLiteral("01"));
    else if (it.CST_PIS != u"49") // another exit (a return of goods bought) is no revenue
        BuscaM400_800_B(lI170);
    else if (it.DEVOLUCAO && run.p_Regime == 3)
    {
        // the return takes back the credit its goods took on entry (estornaDevolucoes, once the entries are read)
        const TReg_C100 &n = run.Reg_C100.constFirst();
        // The return is only noted down, with the key, number and series of its note, because the
        // entry it gives back may not have been read yet. The note is the first of Reg_C100, so
        // the item must belong to it.
        devolvidos.append({n.chave, n.num_doc, n.ser, it.NUM_ITEM, it.COD_ITEM, data(n.dt_doc), it.QTD,
                           it.PIS_DEVOLVIDO, it.COFINS_DEVOLVIDO});
    }
}

// Settles the returns noted by BuscaCreditos against the entries read. It must run after the last
// note and before Gera_Bloco_M, whose apuraM takes the reversals from Reg_M110. That list is
// replaced, not extended, and what could not be settled joins the run's findings.
void BlocosPis::estornaDevolucoes(const QList<ItemEntrada> &entradas)
{
    Estornos e = estornosDasDevolucoes(devolvidos, entradas, run);
    Reg_M110 = std::move(e.notas);
    run.participantesInvalidos << e.achados;
}

void BlocosPis::BuscaM100_500(const QString &lCodCred, const QString &lCstPis, const QString &lCstCofins,
                              const QString &lNAT_BC_CRED, const QString &lDESC, Money lALIQ_PIS, Money lVL_BC_PIS,
                              Money lALIQ_COFINS_PERC, Money lVL_BC_COFINS)
{
    // Only the non-cumulative regime has credits; in the others the M100, M105, M500 and M505
    // lists stay empty.
    if (run.p_Regime != 3)
        return;
    // One row for each credit code: bases of 100.00 and 50.00 under "101" leave a single row of
    // 150.00. An existing row keeps the rate it was created with, which is the run's rate and not
    // the item's.
    const auto credito = [&](QList<TReg_M100> &lista, Money base, Money aliq)
    {
        for (TReg_M100 &m : lista)
            if (m.COD_CRED == lCodCred)
            {
                m.VL_BC += base;
                return;
            }
        lista.append({lCodCred, base, aliq, 0});
    };
    credito(Reg_M100, lVL_BC_PIS, run.p_Pis);
    credito(Reg_M500, lVL_BC_COFINS, run.p_Cofins);
    const auto entre = [&lCstPis](std::u16string_view de, std::u16string_view ate)
    { return comparaCodigo(lCstPis, de) >= 0 && comparaCodigo(lCstPis, ate) <= 0; };
    // The CST says which column of the detail receives the base: 50 to 52 and 60 to 62 the one of
    // nc, 53 to 56 and 63 to 66 the one of bc. A code outside these, such as 98, counts only in
    // the total. The class is taken from the PIS CST and serves the COFINS row as well.
    const bool nc = entre(u"50", u"52") || entre(u"60", u"62");
    const bool bc = entre(u"53", u"56") || entre(u"63", u"66");
    // Details are added by nature of credit and CST together. The rate and the description of a
    // row are those of the first item that opened it.
    const auto detalhe = [&](QList<TReg_M105> &lista, const QString &cst, Money base, Money aliq)
    {
        for (TReg_M105 &m : lista)
            if (m.NAT_BC_CRED == lNAT_BC_CRED && m.CST_PISCOF == cst)
            {
                m.VL_BC_TOT += base;
                if (nc)
                    m.VL_BC_NC += base;
                if (bc)
                    m.VL_BC += base;
                return;
            }
        TReg_M105 m{lNAT_BC_CRED, cst, base, aliq, nc ? base : Money(), bc ? base : Money(), lDESC};
        lista.append(m);
    };
    detalhe(Reg_M105, lCstPis, lVL_BC_PIS, lALIQ_PIS);
    detalhe(Reg_M505, lCstCofins, lVL_BC_COFINS, lALIQ_COFINS_PERC);
}

void BlocosPis::somaM210(QList<TReg_M210> &lista, const QString &codCont, Money aliq, Money valor, Money base)
{
    for (TReg_M210 &m : lista)
        if (m.COD_CONT == codCont && m.ALIQ_QUANT.isZero() && m.ALIQ_PISCOF == aliq)
        {
            m.VL_REC_BRT += valor;
            m.VL_BC_CONT += base;
            return;
        }
    TReg_M210 m;
    m.COD_CONT = codCont;
    m.ALIQ_PISCOF = aliq;
    m.VL_REC_BRT = valor;
    m.VL_BC_CONT = base;
    lista.append(m);
}

// One row for each CST; all rows take the comp account and the same description, so neither is
// part of the key.
void BlocosPis::somaM400(QList<TReg_M400> &lista, const QString &cst, Money valor)
{
    for (TReg_M400 &m : lista)
        if (m.CST_PISCOF == cst)
        {
            m.VL_TOT_REC += valor;
            return;
        }
    lista.append({cst, valor, run.comp.cc, QStringLiteral("Merc.Rev.")});
}

// Counts a taxed item directly, for the notes written by items. Those written by summaries use
// BuscaM210_610; a note that went through both would have its revenue counted twice.
void BlocosPis::BuscaM210_610_B(int lI, const QString &lCodCont)
{
    const TReg_C170 &it = run.Reg_C170.at(lI);
    somaM210(Reg_M210, lCodCont, it.ALIQ_PIS_PERC, it.VL_ITEM, it.VL_BC_PIS);
    somaM210(Reg_M610, lCodCont, it.ALIQ_COFINS_PERC, it.VL_ITEM, it.VL_BC_COFINS);
}

// The PIS and COFINS lists are each keyed by their own CST, so one item may fall under different
// codes in M400 and M800.
void BlocosPis::BuscaM400_800_B(int lI)
{
    const TReg_C170 &it = run.Reg_C170.at(lI);
    somaM400(Reg_M400, it.CST_PIS, it.VL_ITEM);
    somaM400(Reg_M800, it.CST_COFINS, it.VL_ITEM);
}

// The counterpart of BuscaM210_610_B for a summary. agrupaC175 calls it when the summary is
// closed, so its value and bases are already complete.
void BlocosPis::BuscaM210_610(int lI, const QString &lCodCont)
{
    const TReg_C175 &s = Reg_C175.at(lI);
    somaM210(Reg_M210, lCodCont, s.ALIQ_PIS, s.VL_OPR, s.VL_BC_PIS);
    somaM210(Reg_M610, lCodCont, s.ALIQ_COFINS, s.VL_OPR, s.VL_BC_COFINS);
}

// lI is an index into Reg_C175, not into the items as in BuscaM400_800_B.
void BlocosPis::BuscaM400_800(int lI)
{
    const TReg_C175 &s = Reg_C175.at(lI);
    somaM400(Reg_M400, s.CST_PIS, s.VL_OPR);
    somaM400(Reg_M800, s.CST_COFINS, s.VL_OPR);
}

namespace
{
// An adjustment that reduces the credit: the credit a return of goods bought takes back (code 06, reversal).
void estorno(epc::TRegistroAjusteM &r, const TReg_M110 &e, Money valor)
{
    // The amount comes as a parameter because the same reversal is written twice: under M100 with
    // its PIS and under M500 with its COFINS.
    r.IND_AJ = epc::indAjReducao;
    r.VL_AJ = valor;
    r.COD_AJ = epc::codAjEstorno;
    r.NUM_DOC = e.NUM_DOC;
    r.DESCR_AJ = QStringLiteral("Estorno de credito: devolucao de compra");
    r.DT_REF = e.DT_REF;
}

// M200/M600 by the regime and the sign of the balance.
void consolida(epc::TRegistroConsolidacaoM &r, bool naoCumulativo, Money debito, Money credito, Money saldo)
{
    // Starts from a blank register, since each branch fills only its own fields and the others
    // must stay at their defaults.
    r = {};
    // The credit exceeds the debit, so only the part that pays the debit is used: with a debit of
    // 100.00 and a credit of 130.00 both fields get 100.00 and nothing is left to collect. The
    // 30.00 over appears in creditosM.
    if (saldo < Money())
    {
        r.VL_TOT_CONT_NC_PER = debito;
        r.VL_TOT_CRED_DESC = debito;
    }
    else if (naoCumulativo)
    {
        // With a debit of 100.00 and a credit of 60.00, the whole credit is used and the balance
        // of 40.00 goes to the three fields of the amount due.
        r.VL_TOT_CONT_NC_PER = debito;
        r.VL_TOT_CRED_DESC = credito;
        r.VL_TOT_CONT_NC_DEV = saldo;
        r.VL_CONT_NC_REC = saldo;
        r.VL_TOT_CONT_REC = saldo;
    }
    else
    {
        // Here apuraM left the credits at zero, so the debit is itself the amount to collect.
        r.VL_TOT_CONT_CUM_PER = debito;
        r.VL_CONT_CUM_REC = debito;
        r.VL_TOT_CONT_REC = debito;
    }
}
} // namespace

// Totals credits and debits, subtracts the reversals of returned goods and leaves both balances in
// run. consolidaM and creditosM read those balances, so this must run before them. It can also add
// findings to the run, and a repeated call would add them again.
BlocosPis::ApuracaoM BlocosPis::apuraM(bool nc)
{
    // Each credit and each contribution at its own rate: one rate over several bases would misstate both.
    ApuracaoM a;
    if (nc)
    {
        for (const TReg_M100 &m : std::as_const(Reg_M100))
            a.credPis += contribuicao(m.VL_BC, m.ALIQ_PISCOF);
        for (const TReg_M100 &m : std::as_const(Reg_M500))
            a.credCofins += contribuicao(m.VL_BC, m.ALIQ_PISCOF);
    }
    // Each row is rounded on its own, with the same function and arguments as contribuicoesM, so
    // the total here equals the sum of the rows written there.
    for (const TReg_M210 &m : std::as_const(Reg_M210))
        a.debPis += contribuicao(m.VL_BC_CONT, m.ALIQ_PISCOF);
    for (const TReg_M210 &m : std::as_const(Reg_M610))
        a.debCofins += contribuicao(m.VL_BC_CONT, m.ALIQ_PISCOF);
    // the credit the month's returns of goods bought take back reduces the goods' credit (101); more than that
    // credit, or no credit at all, cannot be placed: a finding names the notes and the amounts
    if (nc && !Reg_M110.isEmpty())
    {
        for (const TReg_M110 &m : std::as_const(Reg_M110))
        {
            a.reducPis += m.VL_PIS;
            a.reducCofins += m.VL_COFINS;
        }
        // With no credit row there is nothing to reduce: the finding is recorded and the
        // reductions return to zero, which keeps the balances free of them.
        if (Reg_M100.isEmpty() || Reg_M500.isEmpty())
        {
            run.participantesInvalidos << estornoSemCredito(Reg_M110, a.reducPis, a.reducCofins);
            a.reducPis = a.reducCofins = Money();
        }
        else
        {
            // The limit is the credit of the first row alone, because creditosM places the whole
            // reduction on that row.
            const Money pis = contribuicao(Reg_M100.constFirst().VL_BC, Reg_M100.constFirst().ALIQ_PISCOF);
            const Money cofins = contribuicao(Reg_M500.constFirst().VL_BC, Reg_M500.constFirst().ALIQ_PISCOF);
            // PIS and COFINS are accepted or dropped together: a PIS reversal of 20.00 against a
            // credit of 15.00 also drops the COFINS one, even if that would fit.
            if (a.reducPis > pis || a.reducCofins > cofins)
            {
                run.participantesInvalidos << estornoMaiorQueCredito(Reg_M110, a.reducPis, a.reducCofins, pis,
                                                                     cofins);
                a.reducPis = a.reducCofins = Money();
            }
        }
    }
    // The credits leave here already net of the reversals. With a debit of 100.00, a credit of
    // 130.00 and a reversal of 10.00, the balance is 100.00 - 120.00 = -20.00; a negative balance
    // means credit left over.
    a.credPis -= a.reducPis;
    a.credCofins -= a.reducCofins;
    run.pSaldoPis = a.debPis - a.credPis;
    run.pSaldoCofins = a.debCofins - a.credCofins;
    return a;
}

void BlocosPis::consolidaM(epc::TBloco_M &b, bool nc, const ApuracaoM &a)
{
    // M205 and M605 quote by number the field of M200 or M600 they detail, and consolida fills a
    // different one in each regime, so this choice must follow the same nc flag.
    const QString campo = nc ? QStringLiteral("08") : QStringLiteral("12");
    consolida(*b.RegistroM200New(), nc, a.debPis, a.credPis, run.pSaldoPis);
    // A balance of zero still writes the detail, with a zero debit; only a credit left over leaves
    // it out.
    if (run.pSaldoPis >= Money())
    {
        epc::TRegistroM205 *r = b.RegistroM205New();
        r->NUM_CAMPO = campo;
        r->COD_REC = QStringLiteral("691201");
        r->VL_DEBITO = run.pSaldoPis;
    }
    // COFINS is judged by its own balance, so one contribution may have its detail register and
    // the other not.
    consolida(*b.RegistroM600New(), nc, a.debCofins, a.credCofins, run.pSaldoCofins);
    if (run.pSaldoCofins >= Money())
    {
        epc::TRegistroM605 *r = b.RegistroM605New();
        r->NUM_CAMPO = campo;
        r->COD_REC = QStringLiteral("585601");
        r->VL_DEBITO = run.pSaldoCofins;
    }
}

void BlocosPis::receitasSemContribuicaoM(epc::TBloco_M &b)
{
    // The nature depends on the CST alone: 04 gives 422, and any other code, 06 for instance,
    // gives 999.
    const auto natureza = [](const QString &cst)
    { return cst == u"04" ? QStringLiteral("422") : QStringLiteral("999"); };
    for (const TReg_M400 &m : std::as_const(Reg_M400))
    {
        epc::TRegistroM400 *r = b.RegistroM400New();
        r->CST_PIS = epc::StrToCstPis(m.CST_PISCOF);
        r->VL_TOT_REC = m.VL_TOT_REC;
        r->COD_CTA = m.COD_CTA;
        r->DESC_COMPL = m.DESC_COMPL;
        // The calls name no parent, so each M410 is created right after its M400. One row carries
        // the full revenue of the CST, which keeps the detail equal to the total above it.
        epc::TRegistroM410 *d = b.RegistroM410New();
        d->NAT_REC = natureza(m.CST_PISCOF);
        d->VL_REC = m.VL_TOT_REC;
        d->COD_CTA = m.COD_CTA;
    }
    for (const TReg_M400 &m : std::as_const(Reg_M800))
    {
        epc::TRegistroM800 *r = b.RegistroM800New();
        r->CST_COFINS = epc::StrToCstCofins(m.CST_PISCOF);
        r->VL_TOT_REC = m.VL_TOT_REC;
        r->COD_CTA = m.COD_CTA;
        r->DESC_COMPL = m.DESC_COMPL;
        epc::TRegistroM810 *d = b.RegistroM810New();
        d->NAT_REC = natureza(m.CST_PISCOF);
        d->VL_REC = m.VL_TOT_REC;
        d->COD_CTA = m.COD_CTA;
    }
}

void BlocosPis::contribuicoesM(epc::TBloco_M &b, bool nc)
{
    // In the cumulative regime this code replaces the one stored in the row, because the lists are
    // filled with the same code under both regimes.
    const epc::TDOVaCodCont cum = epc::ccAcumAliqBasica;
    for (const TReg_M210 &m : std::as_const(Reg_M210))
    {
        epc::TRegistroM210 *r = b.RegistroM210New();
        r->COD_CONT = nc ? epc::StrToCodCont(m.COD_CONT) : cum;
        r->VL_REC_BRT = m.VL_REC_BRT;
        r->VL_BC_CONT = m.VL_BC_CONT;
        r->ALIQ_PIS = QVariant::fromValue(m.ALIQ_PISCOF);
        r->QUANT_BC_PIS = QVariant::fromValue(m.QUANT_BC);
        // No adjustment of the base is made here, so the adjusted base repeats the base and the
        // contribution of the period repeats the one assessed.
        r->VL_BC_CONT_AJUS = m.VL_BC_CONT;
        r->VL_CONT_APUR = contribuicao(m.VL_BC_CONT, m.ALIQ_PISCOF);
        r->VL_CONT_PER = r->VL_CONT_APUR;
        r->VL_CONT_DIFER = QVariant::fromValue(Money());
        r->VL_CONT_DIFER_ANT = QVariant::fromValue(Money());
    }
    for (const TReg_M210 &m : std::as_const(Reg_M610))
    {
        epc::TRegistroM610 *r = b.RegistroM610New();
        r->COD_CONT = nc ? epc::StrToCodCont(m.COD_CONT) : cum;
        r->VL_REC_BRT = m.VL_REC_BRT;
        r->VL_BC_CONT = m.VL_BC_CONT;
        r->ALIQ_COFINS = QVariant::fromValue(m.ALIQ_PISCOF);
        r->QUANT_BC_COFINS = QVariant::fromValue(m.QUANT_BC);
        r->VL_BC_CONT_AJUS = m.VL_BC_CONT;
        r->VL_CONT_APUR = contribuicao(m.VL_BC_CONT, m.ALIQ_PISCOF);
        r->VL_CONT_PER = r->VL_CONT_APUR;
        r->VL_CONT_DIFER = QVariant::fromValue(Money());
        r->VL_CONT_DIFER_ANT = QVariant::fromValue(Money());
    }
}

// Runs only in the non-cumulative regime and after apuraM, whose reductions and balances decide
// how much of each credit is used.
void BlocosPis::creditosM(epc::TBloco_M &b, const ApuracaoM &a)
{
    for (const TReg_M100 &m : std::as_const(Reg_M100))
    {
        epc::TRegistroM100 *r = b.RegistroM100New();
        r->COD_CRED = m.COD_CRED;
        r->IND_CRED_ORI = epc::icoOperProprias;
        r->VL_BC_PIS = QVariant::fromValue(m.VL_BC);
        r->ALIQ_PIS = QVariant::fromValue(m.ALIQ_PISCOF);
        r->QUANT_BC_PIS = QVariant::fromValue(Money());
        r->VL_CRED = contribuicao(m.VL_BC, m.ALIQ_PISCOF);
        // Compares addresses, not contents, so exactly one row is the first. It works because
        // as_const and constFirst read the list without detaching it; a copy of the row as loop
        // variable would never match.
        const bool primeiro = &m == &Reg_M100.constFirst();
        r->VL_AJUS_REDUC = primeiro ? a.reducPis : Money();
        r->VL_CRED_DISP = r->VL_CRED - r->VL_AJUS_REDUC;
        // A positive balance means the debit took the whole credit. Otherwise the debit sets the
        // limit: an available credit of 130.00 against a debit of 100.00 is written as partial,
        // with 100.00 used and 30.00 carried as balance. An exact zero is also written as partial,
        // with nothing left.
        const bool total = run.pSaldoPis > Money();
        r->IND_DESC_CRED = total ? epc::idcTotal : epc::idcParcial;
        r->VL_CRED_DESC = QVariant::fromValue(total ? r->VL_CRED_DISP : a.debPis);
        r->SLD_CRED = total ? Money() : run.pSaldoPis.abs();
        // The M110 rows explain the reduction placed on this same row, so they are created before
        // the next M100. Their amounts add up to VL_AJUS_REDUC, as apuraM summed the same list.
        if (primeiro && a.estorna())
            for (const TReg_M110 &e : std::as_const(Reg_M110))
                estorno(*b.RegistroM110New(), e, e.VL_PIS);
    }
    for (const TReg_M105 &m : std::as_const(Reg_M105))
    {
        epc::TRegistroM105 *r = b.RegistroM105New();
        r->NAT_BC_CRED = epc::StrToNatBcCred(m.NAT_BC_CRED);
        r->CST_PIS = epc::StrToCstPis(m.CST_PISCOF);
        r->VL_BC_PIS_TOT = QVariant::fromValue(m.VL_BC_TOT);
        r->VL_BC_PIS_NC = QVariant::fromValue(m.VL_BC_NC);
        r->VL_BC_PIS = QVariant::fromValue(m.VL_BC_TOT);
        r->DESC_CRED = m.DESC_CRED;
    }
    // Repeats the PIS steps with the COFINS lists and balance. The two are independent, so a
    // credit may be fully used in one and only partly in the other.
    for (const TReg_M100 &m : std::as_const(Reg_M500))
    {
        epc::TRegistroM500 *r = b.RegistroM500New();
        r->COD_CRED = m.COD_CRED;
        r->IND_CRED_ORI = epc::icoOperProprias;
        r->VL_BC_COFINS = QVariant::fromValue(m.VL_BC);
        r->ALIQ_COFINS = QVariant::fromValue(m.ALIQ_PISCOF);
        r->QUANT_BC_COFINS = QVariant::fromValue(Money());
        r->VL_CRED = contribuicao(m.VL_BC, m.ALIQ_PISCOF);
        const bool primeiro = &m == &Reg_M500.constFirst();
        r->VL_AJUS_REDUC = primeiro ? a.reducCofins : Money();
        r->VL_CRED_DISP = r->VL_CRED - r->VL_AJUS_REDUC;
        const bool total = run.pSaldoCofins > Money();
        r->IND_DESC_CRED = total ? epc::idcTotal : epc::idcParcial;
        r->VL_CRED_DESC = QVariant::fromValue(total ? r->VL_CRED_DISP : a.debCofins);
        r->SLD_CRED = total ? Money() : run.pSaldoCofins.abs();
        if (primeiro && a.estorna())
            for (const TReg_M110 &e : std::as_const(Reg_M110))
                estorno(*b.RegistroM510New(), e, e.VL_COFINS);
    }
    for (const TReg_M105 &m : std::as_const(Reg_M505))
    {
        epc::TRegistroM505 *r = b.RegistroM505New();
        r->NAT_BC_CRED = epc::StrToNatBcCred(m.NAT_BC_CRED);
        r->CST_COFINS = epc::StrToCstCofins(m.CST_PISCOF);
        r->VL_BC_COFINS_TOT = QVariant::fromValue(m.VL_BC_TOT);
        r->VL_BC_COFINS_NC = QVariant::fromValue(m.VL_BC_NC);
        r->VL_BC_COFINS = QVariant::fromValue(m.VL_BC_TOT);
        r->DESC_CRED = m.DESC_CRED;
    }
}

void BlocosPis::Gera_Bloco_M()
{
    const bool nc = run.p_Regime == 3;
    // The first step, because it sets the balances the later ones read. Reg_M110 must already be
    // settled by estornaDevolucoes, or the reversals would be missing from the credits.
    const ApuracaoM a = apuraM(nc);
    epc::TBloco_M &b = arquivo.Bloco_M();
    b.RegistroM001New()->IND_MOV = epc::imComDados;
    consolidaM(b, nc, a);
    receitasSemContribuicaoM(b);
    contribuicoesM(b, nc);
    if (nc)
        creditosM(b, a);
}
// Drops the first digit and compares the other three, so "1556" and "2556" answer the same.
// contaDoCfop comes to this form when the CFOP has no number.
bool cfopConsumo(QStringView cfop)
{
    return umDe(cfop.mid(1, 3), {u"556", u"407", u"413", u"411", u"120", u"101"});
}

// The numeric twin: the remainder by 1000 drops the first digit, so 2407 is tested as 407. Both
// lists must hold the same codes, or an account would depend on how the CFOP was read.
bool cfopConsumo(int cfop)
{
    switch (cfop % 1000)
    {
    case 556:
    case 407:
    case 413:
    case 411:
    case 120:
    case 101:
        return true;
    default:
        return false;
    }
}
} // namespace sped::geracao
