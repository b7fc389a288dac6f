/*
 * Saves a supplier bill typed on the form as a received note with one item and its installments.
 * ColorButton2Click drives the sequence: store right, header checks, agreement between header and
 * item amounts, item codes, confirmation, then GravaNota. GravaNota gathers the item record, the
 * installment records and the header arguments into one NotaParaGravar and hands it to
 * receipt::gravaNota inside a database step. The item must be built before the header, because
 * building it sets the PIS and COFINS totals that the header sends. Values come straight from the
 * form's fields and from window state such as pLoja, Public_Desp and pMatriz_Parc, as they stand
 * at that moment.
 */
#include "sped/geracao/itens/frm_ItensSped.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "sped/geracao/itens/ItensSpedComum.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace itens = sped::geracao::itens;
using receipt::dataDe;
using receipt::digitos;
using receipt::textoValor;
using receipt::valorDe;

// The save: the note checked again, the item and installments as the server function takes them, and the call.
void TfrmItensSped::MostraDiv(const QString &rotulo, Money primeiro, Money segundo)
{
    // Equal amounts show nothing, so a caller may pass a pair without comparing it first;
    // ChecaNota does compare, because it also has to move the focus and stop.
    if (primeiro == segundo)
        return;
    Mensagem(QStringLiteral("Calculado: ") + textoValor(primeiro) + QStringLiteral(" Informado: ") +
                 textoValor(segundo),
             rotulo);
    // The difference is the second amount minus the first, so the sign tells the direction: 100.00
    // against 98.50 is shown as minus 1.50.
    Mensagem(rotulo + QStringLiteral(" Divergência de ") + textoValor(segundo - primeiro),
             QStringLiteral("Checagem Entrada de Notas"));
}

// Compares header amounts with item amounts, pair by pair, and stops at the first pair that
// differs, so the user corrects one divergence at a time. The comparison has no tolerance: an item
// of 100.00 plus 5.00 of other charges passes with a note total of 105.00 and stops with 105.01.
bool TfrmItensSped::ChecaNota()
{
    struct Comparacao
    {
        QString rotulo;
        Money primeiro, segundo;
        // The field that receives the focus when this pair differs.
        QLineEdit *foco;
    };
    // All the fields are read here, before the first comparison, and the order of the rows is the
    // order in which divergences are reported. A new check needs only a new row.
    const Comparacao comparacoes[] = {
        {QStringLiteral("Valor de Base do ICMS "), valorDe(edt_Bicms), valorDe(edt_BaseIcms), edt_ValIcms},
        {QStringLiteral("Valor do ICMS "), valorDe(edt_VlIcms), valorDe(edt_ValIcms), edt_ValIcms},
        {QStringLiteral("Valor Total da Nota, Item+Outros"), valorDe(edt_TotalNota),
         valorDe(edt_TotItem) + valorDe(edt_Outros), edt_TotalNota}};
    for (const Comparacao &c : comparacoes)
    {
        if (c.primeiro == c.segundo)
            continue;
        MostraDiv(c.rotulo, c.primeiro, c.segundo);
        c.foco->setFocus();
        return false;
    }
    return true;
}

// Tests origin, tax code, CFOP and quantity in that order and leaves at the first failure, with a
// message shown and the focus on the field at fault. It changes no field, so it can be repeated on
// each attempt to save.
bool TfrmItensSped::ChecaItem()
{
    // Returns false in every case, so that a failing check can show its message, move the focus
    // and leave the method in one return statement.
    const auto falha = [this](const QString &texto, const QString &titulo, QWidget *foco)
    {
        Mensagem(texto, titulo);
        foco->setFocus();
        return false;
    };
    // Only the digits of the origin are tested, after completaZerosEsquerda with a width of 1. The
    // result serves this test alone; the field keeps the text as typed.
    const QString origem = TFuncGerais::completaZerosEsquerda(digitos(edt_Origem->text()), 1);
    if (!itens::origemValida(origem))
        return falha(itens::MsgOrigem, itens::TituloOrigem, edt_Origem);
    // the code must be a whole one that the SPED runs can convert; the field's width follows the regime
    const bool cst = cmb_Regime->currentIndex() == itens::SimplesSublimite || regimeNormal();
    // One flag picks both the list and the message, so the text shown matches the table that
    // refused the code. A regime at SimplesSublimite is tested against the CST list, as the normal
    // regime is.
    if (!itens::codigoDaLista(cst ? itens::ListaCst : itens::ListaCsoSn, edt_Cst->text()))
        return falha(cst ? itens::MsgCst : itens::MsgCsoSn, itens::TituloCst, edt_Cst);
    std::optional<QString> cfop;
    const QString codigoCfop = edt_Cfop->text();
    // The read succeeds only when the table returns a row. A database failure also comes back as
    // false from leTabela, so the save stops here when the CFOP could not be looked up, not only
    // when it is missing.
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (cfop = leituras().cfop(codigoCfop)).has_value(); }))
        return falha(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"), edt_Cfop);
    // Money() is zero, so a zero or negative quantity is refused.
    if (valorDe(edt_Qtde) <= Money())
        return falha(itens::MsgQuantidade, itens::TituloItem, edt_Qtde);
    return true;
}

// Joins the fields in a fixed order, which whoever reads the text back depends on. There are four
// fields, and type 08 adds two more at the end, so the first four keep their positions for every
// type.
QString TfrmItensSped::InfAdic() const
{
    // The hyphen is added even when the observation is blank, in which case the first field starts
    // with it.
    const QString observacao = edt_Obs->text().trimmed() + u'-' + edt_DescNota->text();
    QStringList campos = {observacao, edt_ModeloSped->text(), edt_Registro->text(), edt_TipoNota->text()};
    if (edt_TipoNota->text() == u"08")
        campos << edt_Iss->text() << cmb_Servico->currentText().trimmed();
    // One bar opens the text and one follows each field, so the last field is closed like the
    // others: fields A and B give |A|B|.
    QString out = QStringLiteral("|");
    for (const QString &c : campos)
        out += TFuncGerais::campoTripa(c) + u'|';
    return out;
}

// Gives the item as the text made by tripaItens. It reads the form again through itemParaGravar,
// while GravaNota passes the record itself and does not use this text.
QString TfrmItensSped::GeraItens()
{
    receipt::NotaParaGravar n;
    n.cabecalho[receipt::ArgNota::tipo_lanc] = QStringLiteral("S");
    n.itens << itemParaGravar();
    return receipt::tripaItens(n);
}

// Turns the item fields into the record to be stored. It is more than a read: each call overwrites
// pnSomaPis and pnSomaCofins, so GravaNota has to call it before filling the header.
receipt::ItemNota TfrmItensSped::itemParaGravar()
{
    using receipt::CampoItem;
    // The note has a single item, so the item's PIS and COFINS are also the totals of the note;
    // they are assigned, not added, and a second attempt to save does not double them.
    pnSomaPis = valorDe(edt_ValorPis);
    pnSomaCofins = valorDe(edt_valorcofins);
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    // Decides which of the two code fields receives edt_Cst: cst under the normal regime, csosn
    // otherwise. The other one is sent as itens::Branco, so the typed code is never stored in
    // both.
    const bool normal = regimeNormal();
    // Without a product unit the record goes as "Un" with commercial and taxable quantity 1,
    // whatever was typed; qtd_entrada still takes the typed quantity. With 3 typed, a product with
    // a unit sends 3 in all these fields, and one without sends 1, 1 and 3.
    const bool temUnidade = !Public_Unidade.isEmpty();
    // one unit a package: the commercial and the taxable quantity are the quantity typed
    const QString quantidade = temUnidade ? itens::numeroDe(edt_Qtde) : QStringLiteral("1");
    // The first two characters of the chosen entry are the code, sent for both PIS and COFINS.
    // Entries of this combo must therefore keep starting with a two-character code.
    const QString pisCof = cmb_CstPisCof->currentText().left(2);
    const QString zero = QStringLiteral("0.00");
    receipt::ItemNota i;
    // The values are paired with named fields, so the order of the rows carries no meaning. The
    // suffix 001 in id_nfi and the value of sequencia stand for the same single item and must
    // change together.
    const std::pair<CampoItem, QString> campos[] = {
        {CampoItem::id_nfi, chaveNota() + "001"},
        {CampoItem::tpnf, "0"},
        {CampoItem::loja, pLoja},
        {CampoItem::cnpj, fornecedores::chaveParceiro(meios(), edt_CnpjFab->text())},
        {CampoItem::nota, edt_Nota->text()},
        {CampoItem::serie, edt_Serie->text()},
        {CampoItem::sequencia, "001"},
        {CampoItem::cfop, edt_Cfop->text()},
        {CampoItem::modelo, edt_Modelo->text()},
        {CampoItem::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))},
        {CampoItem::dtdg, hoje},
        {CampoItem::hora_dg, hora},
        {CampoItem::cean, itens::Branco},
        {CampoItem::extipi, itens::Branco},
        {CampoItem::ucom, temUnidade ? Public_Unidade : QStringLiteral("Un")},
        {CampoItem::qcom, quantidade},
        {CampoItem::vuncom, itens::numeroDe(edt_VlUnit)},
        {CampoItem::vprod, itens::numeroDe(edt_TotItem)},
        {CampoItem::ceantrib, itens::Branco},
        {CampoItem::utrib, "Un"},
        {CampoItem::qtrib, quantidade},
        {CampoItem::vfrete, zero},
        {CampoItem::vseg, zero},
        {CampoItem::vdesc, zero},
        {CampoItem::voutro, itens::numeroDe(edt_Outros)},
        {CampoItem::indtot, "1"},
        {CampoItem::nitemped, itens::Branco},
        {CampoItem::origem, edt_Origem->text()},
        {CampoItem::cst, normal ? edt_Cst->text() : itens::Branco},
        {CampoItem::modbc, "3"},
        {CampoItem::vbc, itens::numeroDe(edt_Bicms)},
        {CampoItem::picms, itens::numeroDe(edt_PerIcms)},
        {CampoItem::redbc, itens::numeroDe(edt_RedBc)},
        {CampoItem::vicms, itens::numeroDe(edt_VlIcms)},
        {CampoItem::vicmsdeson, zero},
        {CampoItem::motdesicms, "9"},
        {CampoItem::modbcst, "4"},
        {CampoItem::pmvast, zero},
        {CampoItem::predbcst, zero},
        {CampoItem::picmsst, zero},
        {CampoItem::vicmsst, zero},
        {CampoItem::pdif, zero},
        {CampoItem::vicmsdif, zero},
        {CampoItem::vicmsop, zero},
        {CampoItem::vbcstret, zero},
        {CampoItem::vicmsstret, zero},
        {CampoItem::csosn, normal ? itens::Branco : edt_Cst->text()},
        {CampoItem::vbcipi, zero},
        {CampoItem::pipi, zero},
        {CampoItem::vunidipi, zero},
        {CampoItem::vipi, zero},
        {CampoItem::cstpis, pisCof},
        {CampoItem::vbcpis, itens::numeroDe(edt_TotItem)},
        {CampoItem::ppis, itens::numeroDe(edt_perpis)},
        {CampoItem::vpis, itens::numeroDe(edt_ValorPis)},
        {CampoItem::cstcofins, pisCof},
        {CampoItem::vbccofins, itens::numeroDe(edt_TotItem)},
        {CampoItem::pcofins, itens::numeroDe(edt_percofins)},
        {CampoItem::vcofins, itens::numeroDe(edt_valorcofins)},
        {CampoItem::xped, itens::Branco},
        {CampoItem::cprod, itens::Branco},
        {CampoItem::xprod, itens::Branco},
        {CampoItem::dval, itens::Branco},
        {CampoItem::dfab, itens::Branco},
        {CampoItem::cstipi, "99"},
        {CampoItem::nlote, itens::Branco},
        {CampoItem::pfecp, zero},
        {CampoItem::fecpicms, zero},
        {CampoItem::fecpst, zero},
        {CampoItem::qtd_entrada, itens::numeroDe(edt_Qtde)},
        {CampoItem::id_prod, edt_IdProd->text()},
        {CampoItem::custunit, itens::numeroDe(edt_VlUnit)},
        {CampoItem::custmed, "0"},
        {CampoItem::custfisc, zero},
        {CampoItem::custmfisc, "0"},
        {CampoItem::ncm, edt_Ncm->text().isEmpty() ? itens::Branco : edt_Ncm->text()},
        {CampoItem::cest, edt_Cest->text().trimmed().isEmpty() ? itens::Branco : edt_Cest->text()},
        {CampoItem::custimpo, zero},
        {CampoItem::custant, receipt::valorTripa(p_custunit)},
        {CampoItem::venda2, zero},
        {CampoItem::vbcst, "0"},
        {CampoItem::pfecpst, "0"},
        {CampoItem::cbenef, itens::Branco},
        {CampoItem::tipo_nf, "S"}};
    for (const auto &[c, v] : campos)
        i[c] = v;
    return i;
}

// Gives the installments as text from the same records that GravaNota sends; calling it can
// therefore show the cost center message too.
QString TfrmItensSped::GeraTripaParc()
{
    receipt::NotaParaGravar n;
    n.parcelas = parcelasParaGravar();
    return receipt::tripaParcelas(n);
}

// Makes one record for each entry of pMatriz_Parc, in the same order. An empty list gives an empty
// result and no message, since the cost center is tested inside the loop.
QList<receipt::ParcelaNota> TfrmItensSped::parcelasParaGravar()
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    // Date and time are taken once, before the loop, so that all installments of a save carry the
    // same change stamp.
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    // A working copy: replacing it below leaves Public_Desp as it was, so a later attempt to save
    // tests the original value again.
    QString despesa = Public_Desp;
    const QString cnpj = fornecedores::chaveParceiro(meios(), edt_CnpjFab->text());
    for (const Parcela &p : pMatriz_Parc)
    {
        // A cost center shorter than three characters, such as the initial single space of
        // Public_Desp, only causes a message. The installment is still built, with itens::Branco
        // in its place, and the save goes on.
        if (despesa.size() < 3)
        {
            Mensagem(itens::MsgCentroCusto, itens::TituloCentroCusto);
            despesa = itens::Branco;
        }
        receipt::ParcelaNota l;
        // The due date goes through unchanged, already as yymmdd, while the amount is converted
        // from the text the dialog showed. The installment number gets a leading zero: "1" is sent
        // as "01".
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, edt_Nota->text()},
            {CampoParcela::serie, edt_Serie->text()},
            {CampoParcela::parcela, QStringLiteral("0") + digitos(p.numero)},
            {CampoParcela::vencto, p.vencimento},
            {CampoParcela::valor, itens::numeroDe(p.valor)},
            {CampoParcela::bco, itens::Branco},
            {CampoParcela::ag, itens::Branco},
            {CampoParcela::cc, itens::Branco},
            {CampoParcela::doc, itens::Branco},
            {CampoParcela::datpag, itens::Branco},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, despesa},
            {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora},
            {CampoParcela::usuario, sessao().nomeUsuario},
            {CampoParcela::id_loja, pLoja},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

// Returns true only when the server function accepted the note. Failures are reported here in
// detail, and the caller then adds its own general message.
bool TfrmItensSped::GravaNota()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    // Must come before the header arguments below, which copy pnSomaPis and pnSomaCofins; filled
    // earlier, they would carry the totals of a previous attempt, or the initial ones.
    n.itens << itemParaGravar();
    n.parcelas = parcelasParaGravar();
    auto &c = n.cabecalho;
    const QString data = TFuncGerais::Dat_Car(relogio::hoje());
    // Some arguments depend on combo positions: indpag is the index of cmb_Pg itself and crt is
    // the index of cmb_Regime plus one, so the first entries send 0 and 1. Reordering either combo
    // changes what is stored. iddest is 1 when Public_cUF equals Public_UF_Loja and 2 otherwise.
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, chaveNota()},
        {ArgNota::tpnf, "0"},
        {ArgNota::loja, pLoja},
        {ArgNota::cnpj, fornecedores::chaveParceiro(meios(), edt_CnpjFab->text())},
        {ArgNota::nota, edt_Nota->text()},
        {ArgNota::serie, edt_Serie->text()},
        {ArgNota::modelo, edt_Modelo->text()},
        {ArgNota::emissao, TFuncGerais::Dat_Car(dataDe(edt_Emissao->text()))},
        {ArgNota::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))},
        {ArgNota::dtdg, data},
        {ArgNota::hora_dg, relogio::hora().toString(QStringLiteral("hh:mm:ss"))},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)},
        {ArgNota::vltotal, itens::numeroDe(edt_TotalNota)},
        {ArgNota::vlprod, itens::numeroDe(edt_TotalNota)},
        {ArgNota::frete, "0.00"},
        {ArgNota::encargos, itens::numeroDe(edt_Encargos)},
        {ArgNota::desconto, "0.00"},
        {ArgNota::seguro, "0.00"},
        {ArgNota::base_icms, itens::numeroDe(edt_BaseIcms)},
        {ArgNota::vl_icms, itens::numeroDe(edt_ValIcms)},
        {ArgNota::base_st, "0"},
        {ArgNota::vl_st, "0"},
        {ArgNota::fecpicms, "0"},
        {ArgNota::fecpst, "0"},
        {ArgNota::perfecp, "0"},
        {ArgNota::ipi, itens::numeroDe(edt_vlIPI)},
        {ArgNota::pis, receipt::valorTripa(pnSomaPis)},
        {ArgNota::cofins, receipt::valorTripa(pnSomaCofins)},
        {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, "S"},
        {ArgNota::indpag, QString::number(cmb_Pg->currentIndex())},
        {ArgNota::tpemis, "1"},
        {ArgNota::finfnfe, "1"},
        {ArgNota::procemi, "0"},
        {ArgNota::crt, QString::number(cmb_Regime->currentIndex() + 1)},
        {ArgNota::inddest, "1"},
        {ArgNota::tipo_nf, "S"},
        {ArgNota::indfinal, "0"},
        {ArgNota::indpres, "1"},
        {ArgNota::iddest, Public_cUF == Public_UF_Loja ? "1" : "2"},
        {ArgNota::tpimp, "1"},
        {ArgNota::dhcont, itens::Branco},
        {ArgNota::refnfe, itens::Branco},
        {ArgNota::cuf, Public_cUF},
        {ArgNota::ref_nfp, itens::Branco},
        {ArgNota::ie_emit, Public_Ie},
        {ArgNota::model, edt_Modelo->text()},
        {ArgNota::refcte, itens::Branco},
        {ArgNota::iest, itens::Branco},
        {ArgNota::natop, "Entrada Mercadorias Manual"},
        {ArgNota::nfreg, itens::Branco},
        {ArgNota::inf_adic, InfAdic()}};
    for (const auto &[a, v] : args)
        c[a] = v;
    // The step below returns nothing of its own, so this flag carries its outcome. It stays false
    // on every early return and turns true only after a positive answer.
    bool gravou = false;
    const bool rodou = janelas::passoBanco(
        this,
        {.local = QStringLiteral("Erro ins_Nota_001, ItensSped"),
         .texto = QStringLiteral("Erro de Gravação Nota / Itens 2 %1"),
         .titulo = itens::TituloErroGravacao,
         .depois = [this] { Mensagem(QStringLiteral("Tente Novamente, Por Favor"), QStringLiteral("Inclusão NFe")); }},
        [&]
        {
            // Without a connection the step ends before calling the function, and the note counts
            // as not saved.
            if (!janelas::conecta(this))
            {
                Mensagem(QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"),
                         QStringLiteral("Erro"));
                return;
            }
            const db::FunctionAnswer resposta = receipt::gravaNota(TFormBase::meios().banco.conexao(), n);
            if (!resposta)
            {
                // the function stored nothing and says why
                Mensagem(resposta.text, itens::TituloErroGravacao);
                return;
            }
            gravou = true;
        });
    // Both are needed: the step must have run through, and the function must have accepted the
    // note.
    return rodou && gravou;
}

// Each stage runs only if the one before it passed, and the question to the user comes last, so
// nobody confirms a note that the checks would refuse.
void TfrmItensSped::ColorButton2Click()
{
    // the store right is checked again: the header may have stayed open a long time
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        return;
    }
    // Validacoes covers the header; on failure the focus goes to the note total. The next two
    // checks place the focus themselves.
    if (!Validacoes())
    {
        edt_TotalNota->setFocus();
        return;
    }
    // ChecaItem does not run when the amounts already differ, so the user gets the messages of one
    // problem only.
    if (!ChecaNota() || !ChecaItem())
        return;
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    // After a failed save the window stays open with everything typed, ready for another attempt;
    // it closes only after success.
    if (!GravaNota())
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), itens::TituloGravacao);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"), itens::TituloGravacao);
    close();
}
