#include "sped/execucao/fiscal/BlocosFiscal.h"

#include "platform/sys/Texto.h"
#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/execucao/comum/CopiaRegistros.h"
#include "sped/txt/SpedFields.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace sped::geracao
{
void BlocosFiscal::limpa()
{
    Reg_C195.clear();
    Reg_0460.clear();
    Reg_D500.clear();
    Reg_D590.clear();
    itensUsados.clear();
}

void BlocosFiscal::preparaDocumentos(int emMemoria, const QString &pasta)
{
    arquivo.SetDT_INI(QDate::fromString(run.pDt_Ini, QStringLiteral("dd/MM/yyyy")));
    arquivo.SetDT_FIN(QDate::fromString(run.pDt_Fim, QStringLiteral("dd/MM/yyyy")));
    arquivo.Bloco_0().Registro0000New()->COD_VER = loja.versao;
    arquivo.Bloco_C().DocumentosEmMemoria = emMemoria;
    arquivo.Bloco_C().PastaDocumentos = pasta;
}

QDate BlocosFiscal::data(const QString &ddmmyyyy)
{
    if (ddmmyyyy.isEmpty())
        return {};
    const QDate d = sped::dataDeTexto(ddmmyyyy);
    if (!d.isValid())
        throw std::runtime_error(("Data inválida: " + ddmmyyyy).toStdString());
    return d;
}

int BlocosFiscal::BuscaC195(const QString &texto)
{
    for (const TReg_C195 &r : std::as_const(Reg_C195))
        if (r.TEXTO == texto)
            return -1;
    Reg_C195.append({QString::number(Reg_C195.size() + 1), texto});
    return int(Reg_C195.size());
}

QString BlocosFiscal::BuscaBeneficio(const QString &texto)
{
    for (const TReg_0460 &r : std::as_const(Reg_0460))
        if (r.TEXTO == texto)
            return r.COD_OBS;
    Reg_0460.append({QString::number(Reg_0460.size() + 1), texto});
    return Reg_0460.last().COD_OBS;
}

namespace
{
// Two keys as QString compares them (by UTF-16 code units, a shorter prefix first), made in place: the keys are
// short and mostly alike.
int comparaChaves(const QString &a, const QString &b)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *v = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] != v[i])
            return u[i] < v[i] ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
} // namespace

// The items sorted by group key as SortReg sorts them (equal keys keep their order), each item moved once: a stable
// sort of the items themselves moves the heavy items over and over.
void BlocosFiscal::ordenaItens()
{
    QList<TReg_C170> &itens = run.Reg_C170;
    const int n = int(itens.size());
    bool ordenados = true;
    for (int i = 1; i < n && ordenados; ++i)
        ordenados = comparaChaves(itens.at(i).chave190, itens.at(i - 1).chave190) >= 0;
    if (ordenados)
        return;
    m_ordem.resize(size_t(n));
    std::iota(m_ordem.begin(), m_ordem.end(), 0);
    std::sort(m_ordem.begin(), m_ordem.end(),
              [&itens](int a, int b)
              {
                  const int c = comparaChaves(itens.at(a).chave190, itens.at(b).chave190);
                  return c < 0 || (c == 0 && a < b);
              });
    // position k takes the item m_ordem[k]: each cycle of the permutation walked once, a placed item marked by
    // its own index
    TReg_C170 *d = itens.data();
    for (int s = 0; s < n; ++s)
    {
        if (m_ordem[size_t(s)] == s)
            continue;
        TReg_C170 guardado = std::move(d[s]);
        for (int k = s;;)
        {
            const int j = m_ordem[size_t(k)];
            m_ordem[size_t(k)] = k;
            if (j == s)
            {
                d[k] = std::move(guardado);
                break;
            }
            d[k] = std::move(d[j]);
            k = j;
        }
    }
}

Money BlocosFiscal::agrupaC190()
{
    run.Reg_C190.clear();
    ordenaItens();
    Money icms;
    QString chave;
    for (const TReg_C170 &it : std::as_const(run.Reg_C170))
    {
        if (run.Reg_C190.isEmpty() || it.chave190 != chave)
        {
            TReg_C190 g;
            g.CST_ICMS = it.CST_ICMS;
            g.cFOP = it.CFOP;
            g.ALIQ_ICMS = it.ALIQ_ICMS;
            g.COD_BENEF = it.COD_BENEF;
            run.Reg_C190.append(g);
            chave = it.chave190;
        }
        TReg_C190 &g = run.Reg_C190.last();
        g.VL_OPR += it.VL_ITEM - it.VL_DESC + it.VL_OPR_ALEM;
        g.VL_BC_ICMS += it.VL_BC_ICMS;
        g.VL_ICMS += it.VL_ICMS;
        g.VL_BC_ST += it.VL_BC_ICMS_ST;
        g.VL_ICMS_ST += it.VL_ICMS_ST;
        g.VL_RED_BC += it.VL_RED_BC;
        g.VL_IPI += it.VL_IPI;
        icms += it.VL_ICMS;
    }
    return icms;
}

void BlocosFiscal::Gera_BlocoC()
{
    efd::TBloco_C &c = arquivo.Bloco_C();
    for (const TReg_C100 &n : std::as_const(run.Reg_C100))
    {
        Reg_C195.clear();
        efd::TRegistroC100 *r = c.RegistroC100New();
        copiaC100(r, n);
        r->IND_OPER = efd::TDOVaIndOper(n.ind_oper == 1);
        r->IND_EMIT = efd::StrToIndEmit(n.ind_emit);
        r->COD_SIT = efd::StrToCodSit(n.cod_sit);
        r->DT_DOC = data(n.dt_doc);
        r->DT_E_S = data(n.dt_e_s);
        r->IND_PGTO = efd::StrToIndPgto(n.ind_pgto);
        r->IND_FRT = efd::tfSemCobrancaFrete;
        r->VL_IPI = n.vl_ipi;
        if (n.ind_emit != u"0")
            for (const TReg_C170 &it : std::as_const(run.Reg_C170))
            {
                efd::TRegistroC170 *i = c.RegistroC170New();
                copiaC170(i, it);
                itensUsados.insert(it.COD_ITEM);
                i->QTD = it.QTD.toDouble();
                i->IND_MOV = efd::StrToIndMovFisica(it.IND_MOV);
                i->CST_ICMS = it.CST_ICMS;
                i->IND_APUR = efd::iaMensal;
                i->VL_BC_IPI = it.VL_BC_IPI;
                i->ALIQ_IPI = it.ALIQ_IPI;
                i->VL_IPI = it.VL_IPI;
                i->CST_PIS = it.CST_PIS;
                i->VL_BC_PIS = it.VL_BC_PIS;
                i->ALIQ_PIS_PERC = it.ALIQ_PIS_PERC;
                i->VL_PIS = it.VL_PIS;
                i->CST_COFINS = it.CST_COFINS;
                i->VL_BC_COFINS = it.VL_BC_COFINS;
                i->ALIQ_COFINS_PERC = it.ALIQ_COFINS_PERC;
                i->VL_COFINS = it.VL_COFINS;
            }
        for (const TReg_C190 &g : std::as_const(run.Reg_C190))
        {
            efd::TRegistroC190 *r190 = c.RegistroC190New();
            r190->CST_ICMS = g.CST_ICMS;
            r190->CFOP = g.cFOP;
            r190->ALIQ_ICMS = g.ALIQ_ICMS;
            r190->VL_OPR = g.VL_OPR;
            r190->VL_BC_ICMS = g.VL_BC_ICMS;
            r190->VL_ICMS = g.VL_ICMS;
            r190->VL_BC_ICMS_ST = g.VL_BC_ST;
            r190->VL_ICMS_ST = g.VL_ICMS_ST;
            r190->VL_RED_BC = g.VL_RED_BC;
            r190->VL_IPI = g.VL_IPI;
            apura(g.cFOP, g.VL_ICMS);
            if (g.COD_BENEF.size() > 5)
            {
                const QString t = QStringLiteral("Norma ") + g.COD_BENEF;
                if (BuscaC195(t) != -1)
                {
                    efd::TRegistroC195 *r195 = c.RegistroC195New();
                    r195->COD_OBS = BuscaBeneficio(t);
                    r195->TXT_COMPL = t;
                }
            }
        }
    }
}
} // namespace sped::geracao

namespace sped::geracao
{
namespace
{
int inteiroFiscal(const QString &t)
{
    return texto::So_NumerosT(t).left(9).toInt();
}
Money absoluto(Money v) { return v < Money() ? -v : v; }
} // namespace

void BlocosFiscal::Gera_Bloco0()
{
    arquivo.SetDT_INI(QDate::fromString(run.pDt_Ini, QStringLiteral("dd/MM/yyyy")));
    arquivo.SetDT_FIN(QDate::fromString(run.pDt_Fim, QStringLiteral("dd/MM/yyyy")));
    if (!run.Reg_C100.isEmpty() || arquivo.Bloco_C().TemDocumentos())
        arquivo.Bloco_C().RegistroC001New()->IND_MOV = efd::imComDados;
    efd::TBloco_0 &b = arquivo.Bloco_0();
    efd::TRegistro0000 *r0 = b.Registro0000New();
    r0->COD_VER = loja.versao;
    r0->COD_FIN = efd::raOriginal;
    r0->NOME = loja.razao;
    r0->CNPJ = texto::So_NumerosT(run.p_Cnpj);
    r0->UF = loja.estado;
    r0->IE = texto::So_NumerosT(loja.inscricao);
    r0->COD_MUN = inteiroFiscal(loja.codIbge);
    r0->IND_PERFIL = efd::pfPerfilA;
    r0->IND_ATIV = efd::atOutros;
    b.Registro0001New()->IND_MOV = efd::imComDados;
    efd::TRegistro0005 *r5 = b.Registro0005New();
    r5->FANTASIA = loja.razao;
    r5->CEP = texto::So_NumerosT(run.p_cep);
    r5->ENDERECO = run.p_endereco;
    r5->NUM = run.p_numero;
    r5->COMPL = run.p_complemen;
    r5->BAIRRO = run.p_bairro;
    r5->FONE = run.p_fone;
    r5->EMAIL = run.p_email;
    efd::TRegistro0100 *c = b.Registro0100New();
    c->NOME = run.pC_NOME;
    c->CPF = run.pC_CPF;
    c->CRC = run.pC_CRC;
    c->CNPJ = run.pC_CNPJ;
    c->CEP = texto::So_NumerosT(run.pC_CEP);
    c->ENDERECO = run.pC_ENDERECO;
    c->NUM = run.pC_NUM;
    c->COMPL = run.pC_COMPL;
    c->BAIRRO = run.pC_BAIRRO;
    c->FONE = run.pC_FONE;
    c->EMAIL = run.pC_EMAIL;
    c->COD_MUN = inteiroFiscal(run.pC_COD_MUN);
    if (status)
        status(QStringLiteral("Processando Registro 0150"));
    for (const Participante &p : run.cds.linhas())
    {
        efd::TRegistro0150 *r = b.Registro0150New();
        r->COD_PART = p.cod_part;
        r->NOME = p.nome;
        r->CNPJ = p.cnpj;
        r->CPF = p.cpf;
        r->COD_PAIS = QStringLiteral("1058");
        r->IE = p.ie;
        r->COD_MUN = inteiroFiscal(p.cod_mun);
        r->ENDERECO = p.end;
        r->NUM = p.num;
        r->COMPL = p.complemento;
        r->BAIRRO = p.bairro;
    }
    // only the items and units a register names (C170, H010, K200): the validator refuses the others
    QSet<QString> usados = itensUsados;
    QList<QString> unidades;
    for (const TReg_0200 &i : std::as_const(run.Reg_0200))
    {
        usados.insert(i.COD_ITEM);
        unidades.append(i.UNID_INV);
    }
    for (const ProdutoSped &p : run.cds1.linhas())
        if (usados.contains(p.cod_item))
            unidades.append(p.unid_inv);
    for (const UnidadeSped &u : unidadesUsadas(unidades))
    {
        efd::TRegistro0190 *r = b.Registro0190New();
        r->UNID = u.unid;
        r->DESCR = u.descr;
    }
    if (status)
        status(QStringLiteral("Processando Registro 0200"));
    for (const ProdutoSped &p : run.cds1.linhas())
    {
        if (!usados.contains(p.cod_item))
            continue;
        efd::TRegistro0200 *r = b.Registro0200New();
        r->COD_ITEM = p.cod_item;
        r->DESCR_ITEM = p.descr_item;
        r->COD_BARRA = p.cod_barra;
        r->UNID_INV = p.unid_inv;
        r->TIPO_ITEM = efd::StrToTipoItem(p.tipo_item);
        r->COD_NCM = p.cod_ncm;
        r->COD_GEN = p.cod_gen;
        const auto aliq = Money::fromString(texto::So_Numerosv(p.aliq_icms).replace(u',', u'.'));
        r->ALIQ_ICMS = aliq ? aliq->toDouble() : 0.0;
        r->CEST = p.cest;
    }
    // No 0220: every document line, inventory line and stock line of the run carries the item's own inventory
    // unit, and a conversion of a unit into itself is refused.
    for (const TReg_0460 &o : std::as_const(Reg_0460))
    {
        efd::TRegistro0460 *r = b.Registro0460New();
        r->COD_OBS = o.COD_OBS;
        r->TXT = o.TEXTO;
    }
}

void BlocosFiscal::Gera_BlocoB() { arquivo.Bloco_B().RegistroB001New()->IND_MOV = efd::imSemDados; }
void BlocosFiscal::Gera_BlocoG() { arquivo.Bloco_G().RegistroG001New()->IND_MOV = efd::imSemDados; }
void BlocosFiscal::Gera_BlocoD() { arquivo.Bloco_D().RegistroD001New()->IND_MOV = efd::imSemDados; }

void BlocosFiscal::Gera_BlocoC500()
{
    const TReg_C100 &n = run.Reg_C100.at(0);
    const TReg_C190 &g = run.Reg_C190.at(0);
    efd::TBloco_C &b = arquivo.Bloco_C();
    efd::TRegistroC500 *r = b.RegistroC500New();
    r->IND_OPER = efd::TDOVaIndOper(n.ind_oper == 1);
    r->IND_EMIT = efd::StrToIndEmit(n.ind_emit);
    r->COD_PART = n.cod_par;
    r->COD_MOD = n.cod_mod;
    r->COD_SIT = efd::sdRegular;
    r->SER = n.ser;
    r->SUB = QStringLiteral("000");
    if (n.cod_mod == u"06" || n.cod_mod == u"28" || n.cod_mod == u"29")
        r->COD_CONS = QStringLiteral("02");
    r->NUM_DOC = n.num_doc;
    r->DT_DOC = data(n.dt_doc);
    r->DT_E_S = data(n.dt_e_s);
    r->VL_DOC = n.vl_doc;
    r->VL_DESC = n.vl_desc;
    r->VL_FORN = n.vl_doc;
    r->VL_BC_ICMS = n.vl_bc_icms;
    r->VL_ICMS = n.vl_icms;
    r->VL_BC_ICMS_ST = n.vl_bc_icms_st;
    r->VL_ICMS_ST = n.vl_icms_st;
    r->VL_PIS = n.vl_pis;
    r->VL_COFINS = n.vl_cofins;
    if (n.cod_mod == u"06")
    {
        r->TP_LIGACAO = efd::StrToTpLigacao(QStringLiteral("3"));
        r->COD_GRUPO_TENSAO = efd::StrToGrupoTensao(QStringLiteral("12"));
    }
    r->ENER_INJET = QVariant(); // no injected energy: the field stays empty
    efd::TRegistroC590 *r590 = b.RegistroC590New();
    r590->CST_ICMS = g.CST_ICMS;
    r590->CFOP = g.cFOP;
    // the bill's rate and ICMS: the validator checks the C590 sum against C500, and block E takes the credit
    r590->ALIQ_ICMS = g.ALIQ_ICMS;
    r590->VL_OPR = g.VL_OPR;
    r590->VL_BC_ICMS = g.VL_BC_ICMS;
    r590->VL_ICMS = g.VL_ICMS;
    r590->VL_BC_ICMS_ST = g.VL_BC_ST;
    r590->VL_ICMS_ST = g.VL_ICMS_ST;
    r->VL_ICMS = g.VL_ICMS;
    apura(g.cFOP, g.VL_ICMS);
}

// An exit's ICMS is a debit of block E, an entry's a credit.
void BlocosFiscal::apura(const QString &cfop, Money icms)
{
    if (cfop > u"4999")
        run.pDebitos += icms;
    else
        run.pCreditos += icms;
}

void BlocosFiscal::Gera_D500(int lI, int l2, const QString &lMod)
{
    const TReg_C100 &n = run.Reg_C100.at(lI);
    const TReg_C170 &it = run.Reg_C170.at(l2);
    TReg_D500 d;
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
    d.VL_ICMS = it.VL_ICMS;
    Reg_D500.append(d);
    TReg_D590 g;
    g.CST_ICMS = it.CST_ICMS;
    g.CFOP = it.CFOP;
    g.ALIQ_ICMS = it.ALIQ_ICMS;
    g.VL_OPR = it.VL_ITEM;
    g.VL_BC_ICMS = it.VL_BC_ICMS;
    g.VL_ICMS = it.VL_ICMS;
    Reg_D590.append(g);
    apura(g.CFOP, g.VL_ICMS);
}

void BlocosFiscal::Gera_Bloco_D500()
{
    efd::TBloco_D &b = arquivo.Bloco_D();
    b.RegistroD001New()->IND_MOV = efd::imComDados;
    for (int i = 0; i < Reg_D500.size(); ++i)
    {
        const TReg_D500 &d = Reg_D500.at(i);
        efd::TRegistroD500 *r = b.RegistroD500New();
        r->IND_OPER = efd::StrToIndOper(QString::number(inteiroFiscal(d.IND_OPER)));
        r->IND_EMIT = efd::StrToIndEmit(QString::number(inteiroFiscal(d.IND_EMIT)));
        r->COD_SIT = efd::StrToCodSit(QString::number(inteiroFiscal(d.COD_SIT)));
        r->COD_PART = d.COD_PART;
        r->COD_MOD = d.COD_MOD;
        r->SER = d.SER;
        r->SUB = QStringLiteral("1");
        r->NUM_DOC = d.NUM_DOC;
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
        r->VL_PIS = d.VL_PIS;
        r->VL_COFINS = d.VL_COFINS;
        r->TP_ASSINANTE = efd::StrToTpAssinante(QStringLiteral("1"));
        const TReg_D590 &g = Reg_D590.at(i);
        efd::TRegistroD590 *r590 = b.RegistroD590New();
        r590->CST_ICMS = g.CST_ICMS;
        r590->CFOP = g.CFOP;
        r590->ALIQ_ICMS = g.ALIQ_ICMS;
        r590->VL_OPR = g.VL_OPR;
        r590->VL_BC_ICMS = g.VL_BC_ICMS;
        r590->VL_ICMS = g.VL_ICMS;
        r590->VL_RED_BC = g.VL_RED_BC;
        r590->COD_OBS = g.COD_OBS;
    }
}

void BlocosFiscal::Gera_Bloco_E(Money saldo, Money debitos, Money creditos, Money fecp)
{
    fecp = run.pFecpDebitos - run.pFecpCreditos;
    if (fecp < Money())
        fecp = Money();
    // the deduction never exceeds a positive balance: nothing to pay is never below 0
    const Money deducao = saldo < Money() ? Money() : std::min(fecp, saldo);
    efd::TBloco_E &b = arquivo.Bloco_E();
    b.RegistroE001New()->IND_MOV = efd::imComDados;
    efd::TRegistroE100 *p = b.RegistroE100New();
    p->DT_INI = arquivo.DT_INI();
    p->DT_FIN = arquivo.DT_FIN();
    efd::TRegistroE110 *e = b.RegistroE110New();
    e->VL_TOT_DEBITOS = debitos;
    e->VL_TOT_CREDITOS = creditos;
    e->VL_SLD_APURADO = saldo < Money() ? Money() : saldo;
    e->VL_TOT_DED = deducao;
    e->VL_ICMS_RECOLHER = saldo < Money() ? Money() : saldo - deducao;
    e->VL_SLD_CREDOR_TRANSPORTAR = saldo < Money() ? -saldo : Money();
    if (deducao != Money() && loja.estado == u"RJ")
    {
        efd::TRegistroE111 *a = b.RegistroE111New();
        a->COD_AJ_APUR = QStringLiteral("RJ040010");
        a->DESCR_COMPL_AJ = QStringLiteral("Adicional Relativo ao FECP");
        a->VL_AJ_APUR = absoluto(deducao);
    }
    efd::TRegistroE116 *o = b.RegistroE116New();
    o->COD_OR = QStringLiteral("000");
    o->VL_OR = e->VL_ICMS_RECOLHER;
    o->DT_VCTO = QDate::fromString(run.pDt_Fim, QStringLiteral("dd/MM/yyyy"));
    o->COD_REC = QStringLiteral("0213");
    o->IND_PROC = efd::opNenhum;
    o->MES_REF = run.pDt_Fim.mid(3, 2) + run.pDt_Fim.mid(6, 4);
}

void BlocosFiscal::Gera_BlocoH()
{
    efd::TBloco_H &b = arquivo.Bloco_H();
    b.RegistroH001New()->IND_MOV = efd::imComDados;
    efd::TRegistroH005 *h = b.RegistroH005New();
    h->DT_INV = arquivo.DT_FIN();
    for (const TReg_0200 &i : std::as_const(run.Reg_0200))
        h->VL_INV += i.h_VL_ITEM;
    h->MOT_INV = efd::StrToMotInv(loja.motivoInventario.left(2));
    for (const TReg_0200 &i : std::as_const(run.Reg_0200))
    {
        efd::TRegistroH010 *r = b.RegistroH010New();
        r->COD_ITEM = i.COD_ITEM;
        r->UNID = i.UNID_INV;
        r->QTD = i.h_QTD.toDouble();
        r->VL_UNIT = i.h_VL_UNIT.toDouble();
        r->VL_ITEM = i.h_VL_ITEM;
        r->IND_PROP = efd::piInformante;
        r->COD_PART = i.h_COD_PART;
        r->TXT_COMPL = i.h_TXT_COMPL;
        r->COD_CTA = i.h_COD_CTA;
        r->VL_ITEM_IR = 0;
    }
}

void BlocosFiscal::Gera_BlocoK()
{
    efd::TBloco_K &b = arquivo.Bloco_K();
    b.RegistroK001New()->IND_MOV = efd::imComDados;
    efd::TRegistroK100 *k = b.RegistroK100New();
    k->DT_INI = arquivo.DT_INI();
    k->DT_FIN = arquivo.DT_FIN();
    for (const TReg_0200 &i : std::as_const(run.Reg_0200))
    {
        // goods, materials and products; consumption, fixed assets, services and others carry no stock position
        if (!(i.TIPO_ITEM < u"07" || i.TIPO_ITEM == u"10"))
            continue;
        efd::TRegistroK200 *r = b.RegistroK200New();
        r->COD_ITEM = i.COD_ITEM;
        r->QTD = i.h_QTD.toDouble();
        r->IND_EST = efd::estPropInformantePoder;
        r->DT_EST = arquivo.DT_FIN();
    }
}

void BlocosFiscal::Gera_Bloco1()
{
    efd::TBloco_1 &b = arquivo.Bloco_1();
    b.Registro1001New()->IND_MOV = efd::imComDados;
    efd::TRegistro1010 *r = b.Registro1010New();
    const QString n = QStringLiteral("N");
    const QString giaf = loja.estado == u"PE" ? QStringLiteral("S") : n;
    r->IND_EXP = r->IND_CCRF = r->IND_COMB = r->IND_USINA = r->IND_VA = r->IND_EE = r->IND_CART = r->IND_FORM =
        r->IND_AER = n;
    r->IND_GIAF1 = r->IND_GIAF3 = giaf;
    r->IND_GIAF4 = n;
    r->IND_REST_RESSARC_COMPL_ICMS = n;
}
} // namespace sped::geracao
