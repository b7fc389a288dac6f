// The alteration window's checks before the save, and the save.
#include "catalog/alteracao/ProdutosAltBase.h"

#include "catalog/TextoProduto.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/visao/VisaoProduto.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/janelas/AbreConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

namespace
{
const QString TituloUnidadeProdutosAlt = QStringLiteral("Validações Unidade Padrão");
const QString TituloDescricaoProdutosAlt = QStringLiteral("Validações Descrição");
const QString TituloProdutoProdutosAlt = QStringLiteral("Validações Produto");
} // namespace

namespace catalog::alteracao
{
// Turns a typed date into a number that sorts by month and then day, so two season limits can be
// compared without their year. For "15/03/24" the digits are 150324, "03" followed by "15" gives
// "0315", and the result is 315. Day and month need two digits each for this to hold. The calendar
// is not checked here; validaSazonal asks dataGravada for that.
int diaSazonal(const QString &texto)
{
    const QString d = TFuncGerais::So_NumerosT(texto);
    if (texto.trimmed().isEmpty() || d.size() < 4)
        return -1;
    return (d.mid(2, 2) + d.left(2)).toInt();
}
} // namespace catalog::alteracao

// ---- checks before the save

void TProdutosAltBase::btnSalvarClick()
{
    // Each step below can end the click by returning, which leaves the window open with its fields
    // as they are and gravacao not called.
    if (!confereTamanhos())
        return;
    if (!Confirma(t("Deseja Gravar ?")))
        return;
    avisosDaGravacao();
    // This comes before the family marks are read, because it lists the family again and the loop
    // below must see the refreshed grid. It has already shown its own message when it returns
    // false.
    if (!pegaDescricaoProduto())
        return;
    pGrupoFamilia = QStringLiteral("0");
    // Row 0 holds the headings, so reading starts at 1. The flag goes back to "0" on every click,
    // and the first row with "OK" in column 2 and a name of two or more characters in column 1
    // sets it to "1" and ends the loop.
    for (int r = 1; r < Grid_Vinculos->RowCount() && pGrupoFamilia == u"0"; ++r)
        if (Grid_Vinculos->Cells(2, r) == u"OK" && Grid_Vinculos->Cells(1, r).trimmed().size() > 1)
            pGrupoFamilia = QStringLiteral("1");
    if (!public_GerouDescricao)
    {
        Mensagem(t("Pressione ENTER p/Gerar Descrição"), t("Descrição"));
        PageControl1->setCurrentIndex(0);
        btn_GeraDescricao->setFocus();
        return;
    }
    // The checks also change fields: they clear unused season dates and normalise the shelf life.
    // They must therefore run before montaAlteracao reads the widgets.
    if (!validacoes())
        return;
    // Calling an empty std::function throws, so an unset gravacao is tested first and simply ends
    // the click.
    if (gravacao)
        gravacao();
}

// ---- the save

catalog::alteracao::Alteracao TProdutosAltBase::montaAlteracao()
{
    namespace alt = catalog::alteracao;
    const auto numero = [](const QLineEdit *e) { return QVariant::fromValue(leitura::valor(e->text())); };
    const auto texto = [](const QString &v) { return QVariant(v); };
    const auto inteiro = [](qint64 v) { return QVariant(v); };
    // Used for the columns that take the switch as the text "1" or "0". Other check boxes in the
    // list go through inteiro as the numbers 1 or 0, so a new column has to pick the form it is
    // stored in.
    const auto flag = [](const QCheckBox *c) { return QVariant(c->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); };
    // A date that dataGravada cannot convert goes into the row as a null string and does not stop
    // the save. For the season dates validaSazonal has already refused that case.
    const auto data = [](const QLineEdit *e) { return QVariant(alt::dataGravada(e->text()).value_or(QString())); };
    const int tipo = Cb_TipoProduto->currentIndex();
    const bool composto = tipo == catalog::codigos::TipoComposto;
    // Read once, so the row's own date column and a.hoje cannot differ when the save runs across
    // midnight.
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());

    alt::Alteracao a;
    a.id = lbl_Id->text().trimmed().toLongLong();
    a.hoje = hoje;
    // Values are matched to colunasAlteradas by position alone, so a column added, removed or
    // moved there needs the same change here. Gain or loss, its amount and the time are taken from
    // the widgets only for a composite; other types get 2, zero and "00:00:00". Typed whole
    // numbers are cut to 9 digits, at most 999999999, which fits a 32-bit integer, and an empty
    // field gives 0. The two Cb_ModBc lists store the first character of the chosen text as a
    // number.
    const QVariant valores[] = {
        texto(edt_DescProd->text().trimmed().left(50)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentProd, 7)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentMarca, 7)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentUnidade, 7)),
        texto(inclusao::chaveFamilia(pcId_IdentProd, pcId_IdentMarca, pcId_IdentUnidade,
                                     edt_QtdUnidade->text().trimmed())),
        texto(pGrupoFamilia),
        flag(Ck_ImpGondola),
        flag(Ck_ControlaEstoque),
        flag(Ck_Sazonal),
        data(edt_IniSazo),
        data(edt_FimSazo),
        texto(edt_Categoria->text()),
        texto(fornecedores::chaveParceiro(meios().banco, meios().erros, edt_CnpjFab->text())),
        texto(hoje),
        data(edt_FimPromo),
        numero(edt_PrecoPromo),
        numero(edt_PrecoPadrao),
        inteiro(tipo),
        inteiro(Cb_IntFra->currentIndex()),
        inteiro(Cb_ConfPeso->currentIndex()),
        inteiro(1),
        texto(edt_Validade->text()),
        inteiro(Ck_Controlado->isChecked() ? 1 : 0),
        texto(edt_RegMS->text()),
        inteiro(Ck_SolicitaVendedor->isChecked() ? 1 : 0),
        inteiro(Cb_TipComissao->currentIndex()),
        numero(edt_Comissao),
        inteiro(Rd_Multiplicacao->ItemIndex()),
        inteiro(Cb_PermiteDesconto->currentIndex()),
        numero(edt_QtdMinima),
        inteiro(TFuncGerais::So_NumerosT(edt_DiasReposicao->text()).left(9).toLongLong()),
        texto(edt_Mensagem->text()),
        inteiro(Rd_OrigemProduto->ItemIndex()),
        inteiro(cmb_ClassMerc->currentIndex()),
        texto(edt_NCM->text()),
        texto(edt_Cest->text()),
        inteiro(cmb_Origem->currentIndex()),
        inteiro(TFuncGerais::Le_Campo(1, perfilDoItem(cmb_PerfilFiscal)).trimmed().toLongLong()),
        texto(edt_Beneficio->text().toUpper()),
        texto(edt_Cfop->text()),
        numero(edt_IcmFora),
        inteiro(Cb_ModBc->currentText().left(1).toLongLong()),
        inteiro(Cb_ModBcSt->currentText().left(1).toLongLong()),
        numero(edt_Icms10),
        numero(edt_RedBc10),
        numero(edt_IcmsSt),
        numero(edt_RedBcSt),
        numero(edt_Mva),
        numero(edt_MvaFora),
        numero(edt_IPI),
        numero(edt_Fecp),
        inteiro(Ck_eCommerce->isChecked() ? 1 : 0),
        inteiro(Rd_TipoEstoque->ItemIndex()),
        inteiro(Rd_TipoCarga->ItemIndex()),
        data(edt_IniPromoEcommerce),
        data(edt_FimPromoEcommerce),
        numero(edt_VendaEcommerce),
        texto(tipo == catalog::codigos::TipoKit || composto ? QString::number(tipo) : QStringLiteral("1")),
        texto(edt_Gondola->text().trimmed().left(40)),
        inteiro(cmb_CstPisCof->currentIndex()),
        inteiro(Cmb_CstIpi->currentIndex()),
        texto(edt_NatRec->text()),
        texto(edt_Cst_30_90->text()),
        texto(cb_Unidade->currentText()),
        numero(edt_Fator),
        numero(edtPesoBruto),
        numero(edtAltura),
        numero(edtLargura),
        numero(edtComprimento),
        numero(edt_QtdUnidade),
        numero(edt_Peso_Liq),
        inteiro(composto ? Cb_GanhoPerda->currentIndex() : 2),
        composto ? numero(edt_GanhoPerda) : QVariant::fromValue(Money()),
        texto(composto ? TimePicker1->time().toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00")),
        QVariant::fromValue(leitura::valor(edt_Markup->text())),
        inteiro(TFuncGerais::So_NumerosT(edtIdCbs->text()).left(9).toLongLong()),
    };
    const QStringList &colunas = alt::colunasAlteradas();
    // Compares only the counts, and only in builds with assertions on. Two values in swapped
    // places pass unnoticed and would be written to each other's columns.
    Q_ASSERT(colunas.size() == int(std::size(valores)));
    for (int i = 0; i < colunas.size(); ++i)
        a.produto << std::pair{colunas[i], valores[i]};

    // The web-shop fields are filled whether or not the box is ticked; a.ecommerce carries the
    // switch itself.
    a.ecommerce = Ck_eCommerce->isChecked();
    a.web.descricao = edt_DescExport->text();
    a.web.detalhe = MemoDesc->toPlainText();
    a.web.depSec = edtDepSec->text();
    a.web.imagem = pNomeImagem;
    a.imagem = bytesImagem;
    a.grupoFamilia = pGrupoFamilia == u"1";
    // Unmarked members are sent too, with false, so the list gives the state of the whole family
    // and not just the marked rows. Rows without an id or with a name of two characters or fewer
    // are left out, which drops the grid's blank rows.
    for (int r = 1; r < Grid_Vinculos->RowCount(); ++r)
        if (Grid_Vinculos->Cells(1, r).trimmed().size() > 2 && !Grid_Vinculos->Cells(0, r).trimmed().isEmpty())
            a.membros << inclusao::MembroFamilia{Grid_Vinculos->Cells(0, r).trimmed().toLongLong(),
                                                 Grid_Vinculos->Cells(2, r) == u"OK"};
    a.antes = m_antes;
    a.complemento = QStringLiteral("Id: ") + lbl_Id->text().trimmed() + QStringLiteral(" Desc: ") + lbl_descricao->text();
    return a;
}

// Adjusts the fields, builds the change from them, lets the window add its own statements, and
// only then connects and saves. The order matters because montaAlteracao reads the widgets
// directly: a field corrected after that call would not reach the database.
void TProdutosAltBase::gravaAlteracao()
{
    namespace alt = catalog::alteracao;
    aguarde(true);
    // Index 2 is also the value montaAlteracao writes for products that are not composites, and in
    // both cases the amount stored is zero.
    if (Cb_GanhoPerda->currentIndex() == 2)
        edt_GanhoPerda->setText(QStringLiteral("0"));
    if (Cb_TipoProduto->currentIndex() != catalog::codigos::TipoComposto)
        TimePicker1->setTime(QTime(0, 0));
    if (bPublic_AtualizacaoFiscal)
        edt_FimPromo->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    alt::Alteracao a = montaAlteracao();
    // Runs on the finished change, so the window can add to it, and before the connection is
    // opened.
    completaAlteracao(a);
    if (!janelas::conecta(this))
    {
        // The wait display has to be taken down on this path as well. The window stays open, so
        // the user can press save again.
        aguarde(false);
        return;
    }
    const alt::ResultadoAlteracao r = alt::gravaAlteracao(meios().banco, m_faces.alteracoes, a);
    aguarde(false);
    // Only Gravado leaves the switch by break and reaches gravou and close. The other cases report
    // their step and return, keeping the window and the typed data for another attempt. A new
    // stage needs its own return here, or it would be announced as a success.
    switch (r.etapa)
    {
    case alt::ResultadoAlteracao::Gravado:
        break;
    case alt::ResultadoAlteracao::Produto:
        produtoRecusado(r.erro);
        return;
    case alt::ResultadoAlteracao::Ecommerce:
        Mensagem(t("Não Foi Possível Gravar eCommerce, Tente Novamente"));
        meios().erros.GravaErro(QStringLiteral("Erro Gravação eCommerce frm_Produtos"), r.erro);
        return;
    // Unlike the web-shop and picture steps, this one neither shows nor logs the text in r.erro.
    case alt::ResultadoAlteracao::Familia:
        janelas::avisaSemConexao(this);
        Mensagem(t("Erro de Atualização Produtos Família"), t("Erro Gravando Tabela "));
        return;
    // Both picture steps share this branch and differ only in the message, which ends with the
    // path of the chosen file. It is also the one branch that drops the database connection.
    case alt::ResultadoAlteracao::ApagaImagem:
    case alt::ResultadoAlteracao::Imagem:
        Mensagem(t(r.etapa == alt::ResultadoAlteracao::ApagaImagem ? "Erro de Conexão c/ Servidor/Internet Alt 1 "
                                                                   : "Erro de Conexão c/ Servidor/Internet 2 ") +
                     caminhoImagem,
                 t("Acesso ao Banco de Dados"));
        meios().erros.GravaErro(QStringLiteral("Erro Insert frm_Produtos, Imagem"), r.erro);
        meios().banco.Desconecta();
        return;
    case alt::ResultadoAlteracao::Extra:
    {
        // r.extra is an index into the extras of the same object that was passed to the save, so a
        // must not be changed or rebuilt in between. The step brings its own message and title,
        // and an empty local means the error is shown but not logged.
        const alt::PassoExtra &p = a.extras[std::size_t(r.extra)];
        Mensagem(p.falha + r.erro, p.titulo);
        if (!p.local.isEmpty())
            meios().erros.GravaErro(p.local, r.erro);
        return;
    }
    case alt::ResultadoAlteracao::Log:
        // the change log failed and took the whole save back with it: no word of the update's own failure
        Mensagem(r.erro + t(". Registro não alterado."), t("Erro Gravando Tabela "));
        return;
    }
    // The message comes before the close, while the window is still up. Both gravou and
    // produtoRecusado can be replaced by the window.
    gravou();
    close();
}

void TProdutosAltBase::gravou()
{
    Mensagem(t("Cadastro Atualizado !"), t("Gravação Produtos"));
}

void TProdutosAltBase::produtoRecusado(const QString &erro)
{
    // Two messages in a row: a plain one for the user, then one with the database's own text.
    Mensagem(t("Não Foi Possível Gravar, Tente Novamente"));
    Mensagem(t("Erro de Gravação Produtos 1 ") + erro);
}

// ---- checks

bool TProdutosAltBase::falha(const QString &texto, const QString &titulo, int aba, QWidget *foco, bool habilita)
{
    // Returns false in every case, so a check can report and refuse in one statement. The widget
    // in foco is used without a test and must not be null.
    Mensagem(texto, titulo);
    // A negative page number leaves the current page showing.
    if (aba >= 0)
        PageControl1->setCurrentIndex(aba);
    // Qt ignores setFocus on a disabled widget, so the field is enabled first. Callers pass false
    // when the field's enabled state should stay as it is.
    if (habilita)
        foco->setEnabled(true);
    foco->setFocus();
    return false;
}

// Without the season box both dates are emptied, so dates left over from an earlier choice are not
// saved with the product.
bool TProdutosAltBase::validaSazonal()
{
    if (!Ck_Sazonal->isChecked())
    {
        edt_IniSazo->clear();
        edt_FimSazo->clear();
        return true;
    }
    const int inicio = catalog::alteracao::diaSazonal(edt_IniSazo->text());
    if (inicio < 0)
        return falha(t("Início de Sazonalidade Inválida"), TituloProdutoProdutosAlt, 0, edt_IniSazo);
    // A date the save could not store is refused here, before anything is written.
    if (!catalog::alteracao::dataGravada(edt_IniSazo->text()))
        return falha(t("Início de Sazonalidade Inválida"), TituloProdutoProdutosAlt, 0, edt_IniSazo);
    const int fim = catalog::alteracao::diaSazonal(edt_FimSazo->text());
    // Both ends are compared as day-of-year numbers, without the year. A season from 01/11 to
    // 28/02 gives 1101 and 228 and is refused below, while one that starts and ends on the same
    // day is accepted.
    if (fim < 0 || !catalog::alteracao::dataGravada(edt_FimSazo->text()))
        return falha(t("Fim de Sazonalidade Inválida"), TituloProdutoProdutosAlt, 0, edt_FimSazo);
    // A season ends on or after its start within the year, as the inclusion accepts it.
    if (fim < inicio)
        return falha(t("Fim de Sazonalidade maior que Início"), TituloProdutoProdutosAlt, 0, edt_FimSazo);
    return true;
}

// Stops at the first failure, so the user gets one message at a time and the order of the checks
// is the order of the messages. The page numbers given to falha are 0 for base data, 1 for
// complementary and 2 for fiscal.
bool TProdutosAltBase::validacoes()
{
    if (cb_Unidade->currentIndex() < 0)
        return falha(t("Identifique a Unidade Padrão"), TituloUnidadeProdutosAlt, 0, cb_Unidade, false);
    // Zero and negative factors are both refused, as for the markup further down.
    if (leitura::valor(edt_Fator->text()) <= Money())
        return falha(t("Identifique o Fator de Conversão"), TituloUnidadeProdutosAlt, 0, edt_Fator);
    if (edt_DescProd->text().trimmed().size() < 3)
        return falha(t("Gere a Descrição do Produto"), TituloDescricaoProdutosAlt, 0, btn_GeraDescricao);
    if (Cb_IdentProd->currentIndex() < 0)
        return falha(t("Identifique o Produto"), TituloDescricaoProdutosAlt, 0, Cb_IdentProd);
    // The refusal text comes from recusaDescricao, and an empty one means the description is
    // accepted. The focus goes to the complement, the free-text part from which the description is
    // built.
    if (const QString r = catalog::recusaDescricao(edt_DescProd->text()); !r.isEmpty())
        return falha(r, TituloDescricaoProdutosAlt, 0, edt_DescComplementar);
    if (const QString r = catalog::recusaMensagem(edt_Mensagem->text()); !r.isEmpty())
        return falha(r, TituloDescricaoProdutosAlt, 1, edt_Mensagem);
    if (Cb_Marca->currentIndex() < 0)
        return falha(t("Identifique a Marca"), TituloDescricaoProdutosAlt, 0, Cb_Marca);
    if (Cb_IdentUnidade->currentIndex() < 0)
        return falha(t("Identifique a Unidade"), TituloDescricaoProdutosAlt, 0, Cb_IdentUnidade);
    // Worked out once because the test is placed at one of two points, chosen by markupNoFim. The
    // later one passes -1 and false, so it changes neither the page nor the field's enabled state.
    const bool semMarkup = leitura::valor(edt_Markup->text()) <= Money();
    if (!markupNoFim() && semMarkup)
        return falha(t("Informe o Markup"), QString(), 0, edt_Markup);
    if (edt_QtdUnidade->text().trimmed().isEmpty())
        return falha(t("Identifique a Quantidade na Unidade"), TituloDescricaoProdutosAlt, 0, edt_QtdUnidade);
    if (edt_Categoria->text().trimmed().size() < 11)
        return falha(t("Identifique a Categoria"), QStringLiteral("Validações Categoria"), 0, btc_ConsCategoria);
    // Only the length is tested. The key stored for the manufacturer is looked up from this text
    // later, in montaAlteracao.
    if (edt_CnpjFab->text().trimmed().size() < 11)
        return falha(t("Identifique o Fabricante"), TituloProdutoProdutosAlt, 0, btc_ConsFab);
    if (markupNoFim() && semMarkup)
        return falha(t("Informe o Markup"), QString(), -1, edt_Markup, false);
    if (!validaSazonal())
        return false;
    // A kit or composite needs at least one item; the grid always keeps its empty rows.
    bool temItem = false;
    for (int r = 1; r < Grid_Kit->RowCount() && !temItem; ++r)
        temItem = !Grid_Kit->Cells(0, r).trimmed().isEmpty();
    // List positions 0 to 2 pass with an empty grid; from 3 on at least one row must have
    // something in its first column.
    if (Cb_TipoProduto->currentIndex() > 2 && !temItem)
        return falha(t("Informe os Itens p/ Kit/Compostos"), TituloProdutoProdutosAlt, 1, btc_Kit);
    // Rewrites the field and does not refuse: with position 1 chosen, "5" becomes "005", and with
    // any other choice the text is replaced by "000". The new text stays in the field even when a
    // later check fails.
    edt_Validade->setText(Cb_IntFra->currentIndex() == 1
                              ? TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3)
                              : QStringLiteral("000"));
    if (Ck_Controlado->isChecked() && edt_RegMS->text().trimmed().size() < 8)
        return falha(t("Informe o Registro no Ministério da Saúde"), TituloProdutoProdutosAlt, 1, edt_RegMS);
    if (edt_NCM->text().trimmed().size() < 8)
        return falha(t("Informe o Código NCM"), TituloProdutoProdutosAlt, 2, edt_NCM);
    if (cmb_Origem->currentIndex() < 0)
        return falha(t("Informe a Origem"), TituloProdutoProdutosAlt, 2, cmb_Origem);
    // The save takes the profile's code from the selected item, so a selection has to exist by
    // then.
    if (cmb_PerfilFiscal->currentIndex() < 0)
        return falha(t("Informe o Perfil Fiscal"), TituloProdutoProdutosAlt, 2, cmb_PerfilFiscal);
    if (edt_Cfop->text().size() < 4)
        return falha(t("Informe o Cfop Saída Interna"), TituloProdutoProdutosAlt, 2, edt_Cfop, false);
    // A notice and not a refusal: the message appears and the fiscal page is opened, but the
    // function still returns true and the save goes on with the Cfop as typed.
    if (edt_CstVarejo->text() == u"60" && edt_Cfop->text() != u"5405")
    {
        Mensagem(t("Para CST 60 use Cfop 5405"), TituloProdutoProdutosAlt);
        PageControl1->setCurrentIndex(2);
    }
    return true;
}
