// The product read into the window's working fields and item edits, its packed record and the recipient read.

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ContasItem.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "receipt/dados/CamposNota.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{
using contas::umDe;
// Loads a product record into the window's working fields, adapts its tax data to the store's
// regime and the note type, and shows it in the item edits. A record is a text of numbered fields,
// and one table of member pointers ties each number to a working field for both reading and
// packing. LeProduto reads, adjusts, packs the result and then calls JogaCampos to fill the edits,
// while DesmembraRetorno2 unpacks such a record back into the fields. The note type and the regime
// drive the CFOP at several points, where later rules override earlier ones. The recipient check
// at the end stands apart from the product path.
const QString TituloProdutos = QStringLiteral("Acesso ao Banco Produtos");
const QString TituloFornec = QStringLiteral("Acesso ao Banco Fornecedores");
// Must equal the number of entries in the table below; a larger value would leave null member
// pointers at its end. Le_Campo counts from 1 and the table from 0, so field n sits at n - 1:
// field 27 is wcst and field 39 is xcst_ibs_cbs.
constexpr int CamposRegistro = 50;
// The fields read from the registry only by the record split.
constexpr int PrimeiroCampoIbs = 39;

} // namespace

// The working field of each field of the packed product record, in order.
static QString TBaseNFe::*const CamposProduto[CamposRegistro] = {
    &TBaseNFe::xid_produto,    &TBaseNFe::xdescricao,    &TBaseNFe::xcontrola_estoq, &TBaseNFe::xvenda_padrao,
    &TBaseNFe::xtipo_produto,  &TBaseNFe::xespec_produto, &TBaseNFe::xncm,           &TBaseNFe::xcest,
    &TBaseNFe::xorigem,        &TBaseNFe::xperfil_fiscal, &TBaseNFe::xbenef_fiscal,  &TBaseNFe::xcfop,
    &TBaseNFe::xmod_bcst,      &TBaseNFe::xicms,         &TBaseNFe::xred_icms,      &TBaseNFe::xicms_st,
    &TBaseNFe::xred_st,        &TBaseNFe::xmva,          &TBaseNFe::xfecp,          &TBaseNFe::xnivel,
    &TBaseNFe::xcst_piscofins, &TBaseNFe::xnat_rec,      &TBaseNFe::xcst_30_90,     &TBaseNFe::xvenda,
    &TBaseNFe::xcustunit,      &TBaseNFe::wicms,         &TBaseNFe::wcst,           &TBaseNFe::wredbc,
    &TBaseNFe::wfecp,          &TBaseNFe::wcred_icms,    &TBaseNFe::wmod_bc,        &TBaseNFe::xcst_ipi,
    &TBaseNFe::xipi,           &TBaseNFe::xmod_bc,       &TBaseNFe::xean,           &TBaseNFe::xpst_fecp,
    &TBaseNFe::xpredbc_st,     &TBaseNFe::xvl_st_compra, &TBaseNFe::xcst_ibs_cbs,   &TBaseNFe::xclass_ibs_cbs,
    &TBaseNFe::xpcbs,          &TBaseNFe::xpred_cbs,     &TBaseNFe::xpefet_cbs,     &TBaseNFe::xpibs_mun,
    &TBaseNFe::xpred_ibs_mun,  &TBaseNFe::xpefet_ibs_mun, &TBaseNFe::xpibs_suf,     &TBaseNFe::xpred_ibs_suf,
    &TBaseNFe::xpefet_ibs_suf, &TBaseNFe::xpis,
};

// Takes the position in the combo list as text, not a CST code. A blank or non-numeric text fails
// the conversion and falls back like an index out of range.
void TBaseNFe::selecionaPisCofins(const QString &indice)
{
    bool ok = false;
    const int n = indice.trimmed().toInt(&ok);
    // An index that names no item of the list keeps "49-Outras Operações de Saída".
    cb_CstPisCof->setCurrentIndex(ok && n >= 0 && n < cb_CstPisCof->count() ? n : 8);
}

// The result is either "ERR.", after a message to the user, or the packed record. The regime and
// state are stored before the id is checked, so they change even when the product is not found.
void TBaseNFe::LeProduto(const QString &lId, const QString &lLoja, QString &result, const QString &lPublic_Regime_Loja,
                         const QString &lPublic_UF_Loja)
{
    Public_Regime_Loja = lPublic_Regime_Loja;
    estado.UF_Loja = lPublic_UF_Loja;
    Public_UF_Loja = lPublic_UF_Loja;
    const QString digitos = receipt::digitos(lId);
    if (digitos.isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Id do Produto"), TituloProdutos);
        result = QStringLiteral("ERR.");
        return;
    }
    bool ok = false;
    const qlonglong id = digitos.toLongLong(&ok);
    std::optional<QString> registro;
    // An id too long for 64 bits skips the query, and a failed read discards whatever was fetched;
    // both end in the same message as a product that does not exist.
    if (ok &&
        !leu([&] { registro = emissao::leProduto(meios().banco, m_faces.leituras, lLoja.trimmed().toInt(), id); }))
        registro.reset();
    if (!registro)
    {
        Mensagem(QStringLiteral("Produto não Encontrado"), TituloProdutos);
        result = QStringLiteral("ERR.");
        return;
    }
    const QString &lido = *registro;
    // Stops at field 38: the IBS/CBS fields and PIS go only into the result below and reach the
    // working fields through DesmembraRetorno2.
    for (int n = 1; n < PrimeiroCampoIbs; ++n)
        this->*CamposProduto[n - 1] = TFuncGerais::Le_Campo(n, lido);
    pVendaLoja = xvenda;

    const QString &tipo = estado.tipo_nf;
    if (Public_Regime_Loja == u"1")
    {
        xbenef_fiscal.clear();
        xmod_bcst = QStringLiteral("4");
        xicms = xred_icms = xfecp = wredbc = wfecp = QStringLiteral("0");
        const bool entrada = umDe(tipo, {"E", "d", "D"});
        // Read before wcst is replaced below. A product with CST 60 gets CSOSN 500 and CFOP 1405
        // on an incoming type or 5405 otherwise; any other CST gets 102 with 1102 or 5102.
        const bool st = wcst == u"60";
        xcfop = entrada ? (st ? QStringLiteral("1405") : QStringLiteral("1102"))
                        : (st ? QStringLiteral("5405") : QStringLiteral("5102"));
        wcst = st ? QStringLiteral("500") : QStringLiteral("102");
    }
    // Comes after the regime block so that type "p" has this CFOP in either regime.
    if (tipo == u"p")
        xcfop = QStringLiteral("5927");

    // Packs the adjusted values, not the ones read, as "|field1|field2|...|field50|". It is built
    // before JogaCampos, so CFOP changes made there are not in it.
    result = QStringLiteral("|");
    for (int n = 1; n <= CamposRegistro; ++n)
        result += (n < PrimeiroCampoIbs ? this->*CamposProduto[n - 1] : TFuncGerais::Le_Campo(n, lido)) + u'|';
    JogaCampos();
    // Without it the item's units, and so its total, would stay 0 until the user typed it.
    edt_QtdEmb->setText(TFuncGerais::Le_Campo(CamposRegistro + 1, lido));
}

// Writes the working fields to the edits. Several edits are set more than once, and the last
// matching rule wins, so the order of the tests is part of the logic.
void TBaseNFe::JogaCampos()
{
    const QString &tipo = estado.tipo_nf;
    edt_DescProd->setText(xdescricao);
    edt_Origem->setText(xorigem);
    if (Public_Regime_Loja == u"1")
    {
        cb_CstPisCof->setCurrentIndex(8);
        // The working field is changed along with the list, otherwise the call just below would
        // select the registered index again.
        xcst_piscofins = QStringLiteral("8");
    }
    selecionaPisCofins(xcst_piscofins);
    edt_Ncm->setText(xncm);
    // "EX" in wcst switches to the second set of tax fields, whose CST is xcst_30_90 and which
    // includes substitution. In the ordinary case the substitution edits are cleared so nothing
    // from the previous product remains.
    if (wcst != u"EX")
    {
        edt_Cst->setText(wcst);
        edt_PerIcms->setText(wicms);
        edt_RedBc->setText(wredbc);
        edt_FecpIcms->setText(wfecp);
        edt_ModBc->setText(wmod_bc);
        for (QLineEdit *e : {edt_ModBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_PerFecpSt, edt_VlBcSt, edt_VlSt})
            e->clear();
    }
    else
    {
        edt_Cst->setText(xcst_30_90);
        edt_ModBc->setText(xmod_bc);
        edt_PerIcms->setText(xicms);
        edt_RedBc->setText(xred_icms);
        edt_FecpIcms->setText(xfecp);
        edt_ModBcSt->setText(xmod_bcst);
        edt_PerSt->setText(xicms_st);
        edt_RedSt->setText(xred_st);
        edt_Mva->setText(xmva);
        edt_PerFecpSt->setText(wfecp);
    }
    const bool st = wcst == u"60" || wcst == u"10";
    if (st)
        xcfop = QStringLiteral("5405");
    if (tipo == u"D")
        xcfop = st ? QStringLiteral("5410") : QStringLiteral("5202");
    // Runs after the CFOP is chosen and replaces just its first digit: "5405" becomes "6405".
    // Types "E" and "d" keep the code they have.
    if (interestadual() && tipo != u"E" && tipo != u"d")
        xcfop = u'6' + xcfop.mid(1, 3);
    edt_Cfop->setText(xcfop);
    edt_CustUnit->setText(xvenda);
    if (umDe(tipo, {"p", "D", "E"}))
        edt_CustUnit->setText(xcustunit);
    // From here on the type rules write the edit directly, so xcfop keeps the value worked out
    // above. A transfer is also priced at cost instead of the sale price.
    if (tipo == u"T")
    {
        edt_CustUnit->setText(xcustunit);
        edt_Cfop->setText(st ? QStringLiteral("5409") : QStringLiteral("5152"));
    }
    if (tipo == u"p")
        edt_Cfop->setText(QStringLiteral("5927"));
    if (tipo == u"d")
        edt_Cfop->setText(QStringLiteral("1202"));
    // Index 7 is the list's empty eighth entry; any other index outside the list gives no IPI CST either.
    bool ok = false;
    const int ipi = xcst_ipi.trimmed().toInt(&ok);
    // The registry holds a position in the list, while the edit needs the two-digit code that
    // starts the entry at that position.
    edt_CstIPI->setText(ok && ipi >= 0 && ipi < pMatriz_CstIpi.size() ? pMatriz_CstIpi.at(ipi).left(2) : QString());
    edt_pIPI->setText(xipi);
    edt_Cest->setText(xcest);
}

// Fills the working fields from a packed record and ignores any table other than "Produtos". Both
// paths return false, so the outcome is seen in the fields, not in the return value.
bool TBaseNFe::DesmembraRetorno2(const QString &lTripa, const QString &lTabela)
{
    if (lTabela != u"Produtos")
        return false;
    const auto campo = [&lTripa](int n) { return TFuncGerais::Le_Campo(n, lTripa); };
    for (int n = 1; n <= 11; ++n)
        this->*CamposProduto[n - 1] = campo(n);
    // Read ahead of its turn because the CFOP rule just below depends on it. Field 12, the
    // record's own CFOP, is skipped on purpose by the loops: types "E" and "d" derive it here, and
    // the others keep the current xcfop.
    wcst = campo(27);
    const QString &tipo = estado.tipo_nf;
    if (tipo == u"E" || tipo == u"d")
    {
        xcfop = umDe(wcst, {"30", "10", "70", "90", "60"}) ? QStringLiteral("1403") : QStringLiteral("1102");
        if (tipo == u"d")
            xcfop = QStringLiteral("1202");
        edt_Cfop->setText(xcfop);
    }
    for (int n = 13; n <= 26; ++n)
        this->*CamposProduto[n - 1] = campo(n);
    for (int n = 28; n <= 35; ++n)
        this->*CamposProduto[n - 1] = campo(n);
    selecionaPisCofins(xcst_piscofins);
    // The only place where the IBS/CBS fields and PIS reach the working fields.
    for (int n = PrimeiroCampoIbs; n <= CamposRegistro; ++n)
        this->*CamposProduto[n - 1] = campo(n);
    return false;
}

bool TBaseNFe::Testa_Cnpj2(const QString &lCnpj)
{
    // Cleared before the read, so a refused recipient does not leave the state or registration of
    // the previous one behind.
    Public_cUF_Dest = QStringLiteral(" ");
    Public_Ie_Dest = QStringLiteral(" ");
    estado.UF_DDM.clear();
    const QString cnpj = fornecedores::chaveParceiro(m_faces, lCnpj);
    QString recusa;
    if (LeDestinatario(cnpj, recusa))
        return true;
    // The reason given by the read is shown when there is one; the general text covers a refusal
    // without a reason.
    Mensagem(recusa.isEmpty() ? QStringLiteral("Acerte o Cadastro de Fornecedores") : recusa, TituloFornec);
    return false;
}
