/*
 * Ties the fiscal fields of a product window to their checks and look-up windows. The constructor
 * binds the keys and buttons: Enter in a field runs its check, and F2 clicks the matching button,
 * which opens a list to pick from. Most checks go through BuscaFamilia, which hands the window's
 * controls to buscaPorTag and returns whether the code was found. The member pCstPisRec links a
 * check to its look-up: the handler sets or clears it first, the look-up may rewrite it, and the
 * handler then judges the result. Some rules depend on whether the window includes or alters a
 * product.
 */
#include "catalog/inclusao/CamposFiscais.h"

#include "catalog/inclusao/CamposProduto.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/Dialogs.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "registries/fiscal/frm_ConsBenef.h"
#include "registries/fiscal/frm_ConsCbsIbs.h"
#include "registries/fiscal/frm_ConsNCM.h"
#include "registries/fiscal/frm_ConsNatRec.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/Consulta.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace inclusao
{
namespace
{
using campos::t;

const QString TituloBenef = QStringLiteral("Cst Icms / Benefício Fiscal");
const QString TituloReceita = QStringLiteral("Acesso a Tabela Recitas Pis/Cofins");
const QString TituloCstPis = QStringLiteral("Cst Pis / Cofins");
const QString TituloCfop = QStringLiteral("Validação CFOP");

// The look-ups below hand back only a row the user took: closed without a pick, the product's fields stay as they
// were (the look-ups would otherwise hand back their first row).
constexpr auto SoEscolhida = consulta::Aceita::SoEscolhida;
} // namespace

// The window becomes the Qt parent, so this object is deleted together with it. A control bound
// through the helpers enter and clique may be null when the window lacks it.
CamposFiscais::CamposFiscais(TFormBase *janela, const janelas::Meios &meios, Janela tipo, const Controles &controles)
    : QObject(janela), m_janela(janela), m_meios(meios), m_tipo(tipo), c(controles)
{
    // Runs the check on Enter (character 13) and leaves the key itself unchanged; other keys pass
    // without effect.
    const auto enter = [janela](QWidget *w, std::function<void()> f) {
        if (w)
            janela->OnKeyPress(w, [f](QObject *, QChar &k) {
                if (k == QChar(13))
                    f();
            });
    };
    enter(c.edtDepSec, [this] { edtDepSecKeyPress(); });
    enter(c.edt_NCM, [this] { edt_NCMKeyPress(); });
    enter(c.edt_Cfop, [this] { edt_CfopKeyPress(); });
    enter(c.edtIdCbs, [this] { edtIdCbsKeyPress(); });
    enter(c.edt_Cst_30_90, [this] { edt_Cst_30_90KeyPress(); });
    enter(c.edt_Mensagem, [this] { edt_MensagemKeyPress(); });
    // Any other key in these two hides the wait indicator.
    for (QLineEdit *e : {c.edt_Beneficio, c.edt_NatRec})
        janela->OnKeyPress(e, [this, e](QObject *, QChar &k) {
            if (k != QChar(13))
                aguarde(false);
            else if (e == c.edt_Beneficio)
                edt_BeneficioKeyPress();
            else
                edt_NatRecKeyPress();
        });
    if (m_tipo == Janela::Alteracao)
    {
        for (QLineEdit *e : {c.edt_IPI, c.edt_PrecoPadrao})
            if (e)
                janela->OnKeyPress(e, [this, e](QObject *, QChar &k) {
                    // A refused key is replaced by the null character, which swallows it. An
                    // accepted point is stored as a comma, and edt_IPIKeyPress relies on that when
                    // it searches the text for a comma alone.
                    if (!edt_IPIKeyPress(e, QString(k), k == QChar(8)))
                        k = QChar();
                    else if (k == u'.')
                        k = u',';
                });
    }
    // These are the fields for which eventFilter knows an F2 button.
    for (QLineEdit *e : {c.edtDepSec, c.edt_NCM, c.edt_Beneficio, c.edt_NatRec, c.edtIdCbs})
        if (e)
            e->installEventFilter(this);

    const auto clique = [this](QPushButton *b, void (CamposFiscais::*f)()) {
        if (b)
            connect(b, &QPushButton::clicked, this, f);
    };
    clique(c.btc_ConsCategoria, &CamposFiscais::btc_ConsCategoriaClick);
    clique(c.btc_ConsFab, &CamposFiscais::btc_ConsFabClick);
    clique(c.btnConsultaNCM, &CamposFiscais::btnConsultaNCMClick);
    clique(c.btnBenef, &CamposFiscais::btnBenefClick);
    clique(c.btnConsultaRec, &CamposFiscais::btnConsultaRecClick);
    clique(c.BtnConsCBS, &CamposFiscais::BtnConsCBSClick);
}

// Turns the release of F2 in a field into a click on its look-up button. The event type is tested
// first because the cast to QKeyEvent is valid only for key events.
bool CamposFiscais::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyRelease || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F2)
        return QObject::eventFilter(watched, event);
    // The constructor connects no slot of this class to btnVeSecao, unlike the other four buttons.
    // A button the window lacks is null and F2 then does nothing; a disabled one ignores click().
    QPushButton *botao = watched == c.edtDepSec       ? c.btnVeSecao
                         : watched == c.edt_NCM       ? c.btnConsultaNCM
                         : watched == c.edt_Beneficio ? c.btnBenef
                         : watched == c.edt_NatRec    ? c.btnConsultaRec
                         : watched == c.edtIdCbs      ? c.BtnConsCBS
                                                      : nullptr;
    if (botao)
        botao->click();
    // The field still receives the key release.
    return false;
}

void CamposFiscais::aguarde(bool mostra)
{
    if (c.aguarde)
        c.aguarde(mostra);
}

// The first two characters of the chosen entry are the CST. With nothing chosen the result is
// empty, which the callers take as a reason to stop.
QString CamposFiscais::cstPisCofins() const
{
    return c.cmb_CstPisCof->currentIndex() < 0 ? QString() : c.cmb_CstPisCof->currentText().left(2);
}

// Serves each tag the handlers pass, not only the family. The targets are gathered anew on each
// call. After a family look-up under a MostraSo profile the wait sign stays up, and the caller has
// to hide it.
bool CamposFiscais::BuscaFamilia(const QString &valor, const QString &lTipo, const QString &cst)
{
    AlvosBusca a;
    a.edt_Desc_NCM = c.edt_Desc_NCM;
    a.edt_DescCFOP = c.edt_DescCFOP;
    a.edt_NatRec = c.edt_NatRec;
    a.edt_DescBenef = c.edt_DescBenef;
    a.descReceita = c.descReceita;
    a.edtIdCbs = c.edtIdCbs;
    a.edtCstIbs = c.edtCstIbs;
    a.edtClassCbs = c.edtClassCbs;
    a.edtPerCbs = c.edtPerCbs;
    a.edtRedCbs = c.edtRedCbs;
    a.edtPerIs = c.edtPerIs;
    a.edtPerSuf = c.edtPerSuf;
    a.edtPerMun = c.edtPerMun;
    a.Grid_Vinculos = c.Grid_Vinculos;
    a.idProprio = c.idProprio;
    a.aguarde = c.aguarde;
    // pCstPisRec goes in by reference: "Benef" reads and may replace it, "NatRec" fills it when a
    // nature is found.
    const bool achou = buscaPorTag(*m_janela, c.janelaBusca, a, lTipo, valor, pCstPisRec, cst);
    // Where the look-up leaves its sign to the caller, the code checks are that caller.
    if (lTipo != u"Família" && perfilBusca(c.janelaBusca).aguarde == PerfilBusca::Aguarde::MostraSo)
        aguarde(false);
    return achou;
}

void CamposFiscais::btc_ConsCategoriaClick()
{
    // Kept so that a category refused below can be undone after the fields have been overwritten.
    const QString codigo = c.edt_Categoria->text(), descricao = c.edt_DescCategoria->text();
    QString markup;
    const auto categoria = consulta::abre<TfrmConsCategorias>(m_janela, m_janela->meios(), {}, SoEscolhida);
    if (categoria)
    {
        c.edt_Categoria->setText(categoria->categoria);
        c.edt_DescCategoria->setText(categoria->descricao);
        markup = categoria->markup;
        // A code under 10 characters empties the code field. One whose digits end in "00" is not
        // at the fourth level, so the previous code and description come back.
        if (c.edt_Categoria->text().size() < 10)
            c.edt_Categoria->clear();
        else if (TFuncGerais::So_NumerosT(c.edt_Categoria->text()).right(2) == u"00")
        {
            m_janela->Mensagem(t("Mercadorias Devem ser Classificadas no 4º Nível"), t("Inclusão Categorias"));
            c.edt_Categoria->setText(codigo);
            c.edt_DescCategoria->setText(descricao);
        }
        // The question is the last test, so the user is asked only in the inclusion window and
        // only when it has a markup field.
        if (m_tipo == Janela::Inclusao && c.edt_Markup && m_janela->Confirma(t("Utiliza o Markup da Categoria ?")))
            c.edt_Markup->setText(markup);
    }
    // The focus moves on whether or not a category was picked.
    if (c.btc_ConsFab)
        c.btc_ConsFab->setFocus();
}

void CamposFiscais::btc_ConsFabClick()
{
    const auto fabricante = consulta::abre<TfrmConsFornec>(m_janela, m_meios, {}, SoEscolhida);
    // A row with neither document number nor name counts as no pick and leaves the manufacturer as
    // it was.
    if (fabricante && !(fabricante->cnpjCpf.trimmed().isEmpty() && fabricante->razaoSocial.trimmed().isEmpty()))
    {
        c.edt_CnpjFab->setText(fabricante->cnpjCpf);
        c.edt_RazaoFab->setText(fabricante->razaoSocial);
    }
    // Moves on even without a pick; a disabled control could not take the focus.
    if (c.depoisFabricante && c.depoisFabricante->isEnabled())
        c.depoisFabricante->setFocus();
}

void CamposFiscais::edtDepSecKeyPress()
{
    // A blank code or a lone point leaves the description untouched and runs no query.
    const QString codigo = c.edtDepSec->text();
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == u".")
        return;
    c.edtDescDep->setText(
        m_meios.leituras.BuscaBanco(QStringLiteral("SELECT desc_sec FROM depto_secoes WHERE id_depto = :id"),
                                QStringLiteral("Depto_Secoes"), {{QStringLiteral("id"), codigo}}));
}

void CamposFiscais::edt_NCMKeyPress()
{
    // The field is rewritten first, so the code searched and the code shown are the same.
    c.edt_NCM->setText(TFuncGerais::completaZerosEsquerda(c.edt_NCM->text(), 8));
    const bool achou = BuscaFamilia(c.edt_NCM->text(), QStringLiteral("NCM"));
    if (!achou || (m_tipo == Janela::Inclusao && c.edt_NCM->text().trimmed().isEmpty()))
    {
        // Reached for a code not found and for a failed look-up alike, since both come back as
        // false. The inclusion window also refuses a blank code, even if the look-up found a row.
        m_janela->Mensagem(t("NCM Não Cadastrada, Cadastre esse NCM para validação Correta"),
                           t("Acesso a Tabela NCM"));
        c.edt_NCM->setFocus();
    }
}

void CamposFiscais::btnConsultaNCMClick()
{
    aguarde(true);
    // The NCM look-up answers nothing when the user picked nothing.
    if (const auto ncm = consulta::abre<TfrmConsNCM>(m_janela, m_meios))
    {
        c.edt_NCM->setText(ncm->codigo);
        c.edt_Desc_NCM->setText(ncm->descricao);
    }
    // Hidden whether or not a code was picked, as it was shown before the list opened.
    aguarde(false);
    c.edt_NCM->setFocus();
}

void CamposFiscais::edt_CfopKeyPress()
{
    // The look-up leaves this description alone when the code is not found, so without the
    // clearing the text of an earlier CFOP would remain beside the new code.
    c.edt_DescCFOP->clear();
    c.edt_Cfop->setText(TFuncGerais::completaZerosEsquerda(c.edt_Cfop->text(), 4));
    const QString cfop = c.edt_Cfop->text();
    // Ends a check with a message, an optional replacement code and the focus back on the field.
    // The replacement is not looked up here; the next Enter does that.
    const auto recusa = [this](const QString &texto, const QString &novo) {
        m_janela->Mensagem(texto, TituloCfop);
        if (!novo.isEmpty())
            c.edt_Cfop->setText(novo);
        c.edt_Cfop->setFocus();
    };
    // Compares the first character as text: "1102" is refused because "1" sorts before "5", and so
    // is an empty code.
    if (cfop.left(1) < u"5")
        return recusa(t("Utilize Cfop de Saída"), {});
    // Keeps the last three digits and swaps the first: "6102" becomes "5102".
    if (m_tipo == Janela::Inclusao && cfop.startsWith(u'6'))
        return recusa(t("Utilize Cfop Operações Estaduais"), u'5' + cfop.mid(1, 3));
    // With CST 60 the inclusion window accepts 5405 alone, so "5102" is replaced by "5405".
    if (m_tipo == Janela::Inclusao && c.edt_CstVarejo->text() == u"60" && cfop != u"5405")
        return recusa(t("Utilize Cfop correto p/ ST"), QStringLiteral("5405"));
    if (!BuscaFamilia(cfop, QStringLiteral("CFOP")))
    {
        m_janela->Mensagem(t("CFOP Não Cadastrado"), t("Acesso a Tabela CFOP"));
        c.edt_Cfop->setFocus();
    }
    else if (c.cfopAceito)
        c.cfopAceito();
}

// Answers true when the benefit check has to stop, having already told the user why. It also acts
// on the window: a CST that takes no benefit clears the code, and a blank CST sends the focus to
// the fiscal profile.
bool CamposFiscais::cstSemBeneficio()
{
    static const QStringList semBeneficio = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("41"),
                                             QStringLiteral("50"), QStringLiteral("60")};
    const QString cst = c.edt_CstVarejo->text();
    if (semBeneficio.contains(cst))
    {
        m_janela->Mensagem(t("CST 00 10 41 50 60 Não Informa Código Benefício"), TituloBenef);
        c.edt_Beneficio->clear();
        return true;
    }
    if (cst.trimmed().isEmpty())
    {
        m_janela->Mensagem(t("Informe o Perfil Fiscal"), TituloBenef);
        c.cmb_PerfilFiscal->setFocus();
        return true;
    }
    return false;
}

void CamposFiscais::edt_BeneficioKeyPress()
{
    if (cstSemBeneficio())
        return;
    // Has to come before the look-up, which compares this text with the benefit's columns. With
    // CST "40" and an "N" in that column it comes back as "ER", and the code is then refused and
    // cleared.
    pCstPisRec = c.edt_CstVarejo->text();
    aguarde(true);
    const bool achou = BuscaFamilia(c.edt_Beneficio->text(), QStringLiteral("Benef"));
    // Tested before "ER", so a missing benefit gets its own message. A blank code is refused even
    // if a row came back.
    if (!achou || c.edt_Beneficio->text().trimmed().isEmpty())
    {
        m_janela->Mensagem(t("Benefício Não Cadastrado, Informe-se com o Responsável Fiscal"),
                           t("Acesso a Tabela Benefícios Fiscais"));
        c.edt_Beneficio->setFocus();
    }
    else if (pCstPisRec == u"ER")
    {
        m_janela->Mensagem(t("Receita Incompatível com CST, Informe-se com o Responsável Fiscal"), TituloReceita);
        c.edt_Beneficio->clear();
        c.edt_Beneficio->setFocus();
    }
    // BuscaFamilia has already taken the sign down unless the profile's mode is Nenhum; in that
    // case this call is what hides it.
    aguarde(false);
}

void CamposFiscais::btnBenefClick()
{
    if (cstSemBeneficio())
        return;
    const QString cst = c.edt_CstVarejo->text().trimmed();
    aguarde(true);
    // The look-up takes the CST and lists the benefits whose column for it (a fixed list) holds "S".
    const auto beneficio = consulta::mostra(new TfrmConsBenef(m_janela, m_meios, cst), SoEscolhida);
    if (beneficio)
    {
        // The pick is written without another look-up, because the list was opened for this CST.
        c.edt_Beneficio->setText(beneficio->codigo.toUpper());
        c.edt_DescBenef->setText(beneficio->descricao);
    }
    aguarde(false);
    c.edt_Beneficio->setFocus();
}

void CamposFiscais::edt_NatRecKeyPress()
{
    // With no CST chosen there is nothing to compare a nature with, so the check ends without a
    // message.
    const QString cst = cstPisCofins();
    if (cst.isEmpty())
        return;
    // These CSTs carry no revenue nature, so whatever was typed is removed.
    if (cst == u"00" || cst == u"01" || cst == u"03" || cst == u"99")
    {
        m_janela->Mensagem(t("CST 00 01 03 99 Não Informa Nat.Receita"), TituloCstPis);
        c.edt_NatRec->clear();
        return;
    }
    c.edt_NatRec->setText(TFuncGerais::completaZerosEsquerda(c.edt_NatRec->text(), 3));
    aguarde(true);
    // Each check judges its own answer: a nature not found is never compared with an earlier one.
    pCstPisRec.clear();
    // The CST narrows the search only in profiles with natRecPorCst; in the others the comparison
    // below is what catches a mismatch. When nothing is found the field has already been set to
    // the profile's natRecVazia.
    const bool achou = BuscaFamilia(c.edt_NatRec->text(), QStringLiteral("NatRec"), cst);
    if (!achou || c.edt_NatRec->text().trimmed().isEmpty())
    {
        m_janela->Mensagem(t("Receita Não Cadastrada, Informe-se com o Responsável Fiscal"), TituloReceita);
        c.edt_NatRec->setFocus();
    }
    else if (pCstPisRec.mid(0, 2) != cst && pCstPisRec.mid(3, 2) != cst)
    {
        // The nature's text holds up to two CSTs, at positions 0 and 3. For "02-04" the parts are
        // "02" and "04", so a product with CST 04 passes and one with 06 ends here.
        m_janela->Mensagem(t("Receita Incompatível com CST Pis/Cofins, Informe-se com o Responsável Fiscal"),
                           TituloReceita);
        c.edt_NatRec->clear();
        c.edt_NatRec->setFocus();
    }
    aguarde(false);
}

void CamposFiscais::btnConsultaRecClick()
{
    aguarde(true);
    const QString cst = cstPisCofins();
    // The sign is already up at this point, so the early exits have to hide it.
    if (cst.isEmpty())
        return aguarde(false);
    if (cst == u"00" || cst == u"01" || cst == u"03" || cst == u"99")
    {
        m_janela->Mensagem(t("CST 00 01 03 99 Não Informa Nat.Receita"), TituloCstPis);
        return aguarde(false);
    }
    // CSTs 02 and 04 share one key, "02-04"; another CST is paired with "00", so 06 gives "06-00".
    const QString chave = cst == u"02" || cst == u"04" ? QStringLiteral("02-04") : cst + QStringLiteral("-00");
    const auto natureza = consulta::mostra(new TfrmConsNatRec(m_janela, m_meios, chave), SoEscolhida);
    if (natureza)
    {
        // Writes the code and its description directly; pCstPisRec is not touched, as the check on
        // Enter loads its own.
        c.edt_NatRec->setText(natureza->codigo);
        if (c.descReceita)
            c.descReceita(natureza->descricao);
    }
    aguarde(false);
    c.edt_NatRec->setFocus();
}

void CamposFiscais::edtIdCbsKeyPress()
{
    if (c.edtIdCbs->text().trimmed().isEmpty())
        return;
    // On success the look-up has already filled the fields, so nothing is left to do.
    if (BuscaFamilia(c.edtIdCbs->text(), QStringLiteral("Cbs")))
        return;
    // The values of an earlier id must not stay beside one that gave no answer. An id not found
    // was already cleared by the look-up; after a connection or statement failure the typed id
    // remains and only these seven are emptied.
    for (QLineEdit *e : {c.edtCstIbs, c.edtClassCbs, c.edtPerCbs, c.edtRedCbs, c.edtPerIs, c.edtPerSuf, c.edtPerMun})
        e->clear();
    m_janela->Mensagem(c.cbsAusente);
}

void CamposFiscais::BtnConsCBSClick()
{
    // Only a profile picked replaces the product's: closing the look-up leaves all eight as they were.
    const auto p = consulta::abre<TfrmConsCbsIbs>(m_janela, m_meios, {}, SoEscolhida);
    if (!p)
        return;
    // Besides the id, these are the seven fields buscaPorTag fills from its columns 0 to 6. A
    // field added to the profile has to be added in both places and in the clearing done by
    // edtIdCbsKeyPress.
    const std::pair<QLineEdit *, QString> pares[] = {
        {c.edtIdCbs, p->id},      {c.edtCstIbs, p->cst},      {c.edtClassCbs, p->classificacao},
        {c.edtPerCbs, p->perCbs}, {c.edtRedCbs, p->redCbs},   {c.edtPerIs, p->perIs},
        {c.edtPerSuf, p->perSuf}, {c.edtPerMun, p->perIbsMun}};
    for (const auto &[alvo, valor] : pares)
        alvo->setText(valor);
}

void CamposFiscais::edt_Cst_30_90KeyPress()
{
    // Both the list of accepted CSTs and the source of their descriptions, so a new entry extends
    // the check as well.
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("10"), t("Tributada c/cobrança do ICMS p/Substituição Tributária")},
        {QStringLiteral("30"), t("Isenta/não tributada e c/cobrança do ICMS por ST")},
        {QStringLiteral("70"), t("Com Redução da BC e cobrança do ICMS por ST")},
        {QStringLiteral("90"), t("Outras")}};
    const QString cst = TFuncGerais::completaZerosEsquerda(c.edt_Cst_30_90->text().trimmed(), 2);
    if (!descricoes.contains(cst))
    {
        m_janela->Mensagem(t("Informe Apenas os Cst 10 30 70 ou  90"), t("Rotinas Fiscais Complementares"));
        // A refused CST leaves a single blank in the field, and the description keeps its previous
        // text.
        c.edt_Cst_30_90->setText(QStringLiteral(" "));
        return;
    }
    c.edt_Cst_30_90->setText(cst);
    c.edt_DescCst->setText(descricoes.value(cst));
}

void CamposFiscais::edt_MensagemKeyPress()
{
    c.edt_Mensagem->setText(c.edt_Mensagem->text().toUpper());
    // Page indexes count from 0, so this is the third page.
    if (c.paginas)
        c.paginas->setCurrentIndex(2);
}

// Decides whether a key may enter the IPI or price field: true lets it in, false makes the
// constructor's handler swallow it. Backspace passes at once, a single comma is allowed, and at
// most two digits may follow it.
bool CamposFiscais::edt_IPIKeyPress(QLineEdit *campo, const QString &tecla, bool apagar)
{
    const QString texto = campo->text();
    const bool digito = tecla.size() == 1 && tecla[0].isDigit();
    if (apagar)
        return true;
    // The point counts as a comma here, so it too is refused once the text has one.
    if (tecla == u"," || tecla == u".")
        return !texto.contains(u',');
    if (digito)
    {
        const qsizetype virgula = texto.indexOf(u',');
        // Without a comma the digits are not limited. "12,3" has 4 - 2 - 1 = 1 decimal and takes
        // another digit; "12,34" has 2 and refuses it.
        return virgula < 0 || texto.size() - virgula - 1 < 2;
    }
    // Any other key is swallowed; Enter alone moves on to the next page.
    if (c.paginas && tecla == QChar(13))
        c.paginas->setCurrentIndex(campo == c.edt_PrecoPadrao ? 1 : 3);
    // Enter ends here too, after changing the page: index 1 from edt_PrecoPadrao, index 3 from the
    // IPI field.
    return false;
}
} // namespace inclusao
