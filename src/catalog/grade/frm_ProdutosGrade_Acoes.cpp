/*
 * Carries out what the grid's buttons ask for, acting on the product shown in the panel or on the
 * current row of the list. Product windows are opened by class name through ChecaForm, which tests
 * the user's access first, and CriaForm, which arranges for the list to be read again when the
 * window closes. Deletion looks for references to the product before removing it, and stops at the
 * first one found. The export copies the model's rows into listaRegistros, from which the report's
 * values are then drawn one by one. pMensagemForm is state shared between these steps, so a button
 * sets it before calling ChecaForm.
 */
#include "catalog/grade/frm_ProdutosGrade.h"

#include "catalog/ProdutoAberto.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/grade/ModeloGrade.h"
#include "catalog/grade/ProdutosGradeTextos.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/ui/Dialogs.h"
#include "registries/janelas/AbreConsulta.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

// What the buttons open: the product's inclusion, alteration, views and store data, the deletion and the
// spreadsheet export.

using namespace catalog::grade;

namespace
{
// Names the place of failure for the deletion step; the reads in this window pass
// produtosgrade::LocalSelect instead.
const QString LocalDelete = QStringLiteral("Erro Delete frm_ProdutosGrade, ProdutosGrade");
const QString Produtos = QStringLiteral("Produtos");
const QString ConsultaAtiva = QStringLiteral("Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza");
const QString TituloExclusao = QStringLiteral("Exclusão Produto");
const QString ModeloExporta = QStringLiteral("GradeProdutos.fr3");
} // namespace

// Picks the window class by the number of stores in the session. A count of 0 is treated like 1,
// so the multi-store class needs at least 2.
QString TfrmProdutosGrade::classeLojas(const QString &multi, const QString &mono) const
{
    return sessao().numLojas <= 1 ? mono : multi;
}

// Returns false only when the access profile refuses the class, and by then the grid itself has
// been asked to close. True means the request was handled, which includes the case where an open
// view was merely brought forward.
bool TfrmProdutosGrade::ChecaForm(const QString &tabela, const QString &classe,
                                  const std::function<void(QWidget *)> &prepara)
{
    if (!meios().acessos.AcessoPerfil(classe, QString()))
    {
        close();
        return false;
    }
    // The table name and the caller's own preparation are joined into one function, so both reach
    // the new window before it shows.
    const auto entrega = janelas::comTabela(tabela, prepara);
    if (classe == u"TfrmProdutosMono")
    {
        // one single-store view at a time, owned by the grid
        if (QWidget *aberta = forms::findOpenWindow(classe))
        {
            // The view already open keeps its product: `entrega` is not applied to it, and the
            // user has to close it before viewing another.
            Mensagem(QStringLiteral("Um Produto já está sendo Visualizado, Feche a Visualização para Visualizar esse"),
                     QStringLiteral("Visualização Completa de Produto"));
            aberta->show();
            aberta->raise();
            aberta->activateWindow();
            return true;
        }
        // This path bypasses the grid's own CriaForm, so closing the single-store view does not
        // make the list read again.
        TFuncGerais::CriaForm(classe, false, this, m_faces, entrega);
        return true;
    }
    CriaForm(classe, entrega);
    return true;
}

// Opens the window, then looks it up by class to follow its closing. pMensagemForm is read here,
// so it must already hold the text of the current request.
void TfrmProdutosGrade::CriaForm(const QString &classe, const std::function<void(QWidget *)> &prepara)
{
    janelas::abrePorClasse(*this, m_faces, classe, pMensagemForm, false, prepara);
    // What the product window saves shows in the list as soon as it closes. Queued: a list being destroyed with
    // the window drops the call.
    QWidget *janela = forms::findOpenWindow(classe);
    // The property marks a window already being followed. Without it, asking three times for a
    // window that stays open would connect three times, and closing it would read the list three
    // times.
    if (janela && !janela->property("velquorAcompanhada").toBool())
    {
        janela->setProperty("velquorAcompanhada", true);
        connect(janela, &QObject::destroyed, this, &TfrmProdutosGrade::refazPesquisa, Qt::QueuedConnection);
    }
}

void TfrmProdutosGrade::btnNovoClick()
{
    mostraAguarde(true);
    // Set before ChecaForm, because CriaForm passes this text on when it opens the window.
    pMensagemForm = QStringLiteral("Inclusão Ativa em processo de Cadastramento");
    ChecaForm(Produtos,
              classeLojas(QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("TfrmProdutosInclusaoMono")));
    mostraAguarde(false);
}

void TfrmProdutosGrade::btnNovoRedClick()
{
    mostraAguarde(true);
    pMensagemForm = QStringLiteral("Inclusão Reduzida Ativa em processo de Cadastramento");
    ChecaForm(Produtos, QStringLiteral("TfrmProdutosIncRed"));
    mostraAguarde(false);
}

// Opens the alteration for `id` and then gives it the product's before-values. The order matters:
// the window must exist before it can be found and receive them.
void TfrmProdutosGrade::abreAlteracao(qint64 id)
{
    mostraAguarde(true);
    const QString classe = classeLojas(QStringLiteral("TfrmProdutosAlt"), QStringLiteral("TfrmProdutosAltMono"));
    const bool permitido = ChecaForm(Produtos, classe, catalog::comProduto(id));
    mostraAguarde(false);
    // After a refusal the grid is closing and no alteration was opened, so there is nothing to
    // hand values to.
    if (!permitido)
        return;
    // The window is reached through its interface, so one call serves both the multi-store and the
    // single-store class. If no window is found, or it lacks the interface, the cast gives null
    // and the step is skipped.
    if (auto *alteracao = dynamic_cast<catalog::IAlteracaoProduto *>(forms::findOpenWindow(classe)))
        fotoAlteracao(id, *alteracao);
}

void TfrmProdutosGrade::fotoAlteracao(qint64 id, catalog::IAlteracaoProduto &alteracao)
{
    // the before-values the alteration's save logs its changes against, held by the alteration window
    AntesAlteracao antes;
    janelas::passoBanco(this, {.local = produtosgrade::LocalSelect},
                        [&] { catalog::antesProduto(m_faces.alteracoes, id, antes); });
    alteracao.defineAntes(antes);
}

// Alters the product shown in the detail panel. An empty id ends the method without a message.
void TfrmProdutosGrade::btnEditarClick()
{
    const QString id = edt_Id->text().trimmed();
    if (id.isEmpty())
        return;
    pMensagemForm = QStringLiteral("Tela em Alteração Ativa. Feche a Alteração Atual, por gentileza");
    abreAlteracao(So_Numeros(id).toLongLong());
}

// Lets the user choose a product in the consultation window and opens its alteration. A choice the
// user then declines to alter ends silently, while an id of zero or less is answered with a
// request to select a product.
void TfrmProdutosGrade::btnConsAltClick()
{
    const QString id = QString::number(consulta::abre<TfrmConsProd>(this, m_faces).value_or(ProdutoConsultado{}).id);
    if (id.toLongLong() > 0 && !Confirma(QStringLiteral("Deseja Alterar ?")))
        return;
    if (id.toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Produto"), QStringLiteral("Altera"));
        return;
    }
    // a product not found opens as the alteration finds it; a failure says so twice, as the central module's
    // look-up answered
    QString erro;
    // The error text is kept in `erro` and the step's own warning is turned off with avisa,
    // because the two messages are shown below, once the step has returned.
    const bool lido = janelas::passoBancoPorErro(
        this,
        [&](const db::DbError &e)
        {
            erro = QStringLiteral("ERRO Acesso ao Banco ") + janelas::textoErro(e);
            return janelas::Falha{
                .local = QStringLiteral("BuscaBanco em DataModulo1"), .desconecta = false, .avisa = false};
        },
        [&]
        {
            meios().banco.abre();
            produtoParaAlteracao(meios().banco.conexao(), id.toLongLong());
        });
    if (!lido)
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco DM 1 ") + id, QStringLiteral("Banco"));
        Mensagem(erro, QStringLiteral("Banco"));
        return;
    }
    // The panel's id follows the chosen product, although the current row of the list stays where
    // it was.
    edt_Id->setText(id);
    abreAlteracao(id.toLongLong());
}

// Shows the panel's product. With several stores the window goes through CriaForm; the
// single-store class takes ChecaForm's branch that allows one view at a time.
void TfrmProdutosGrade::btnVisualizaClick()
{
    mostraAguarde(true);
    pMensagemForm = ConsultaAtiva;
    ChecaForm(Produtos, classeLojas(QStringLiteral("TfrmProdutos"), QStringLiteral("TfrmProdutosMono")),
              catalog::comProduto(So_Numeros(edt_Id->text()).toLongLong()));
    mostraAguarde(false);
}

void TfrmProdutosGrade::btn8Click()
{
    pMensagemForm = ConsultaAtiva;
    ChecaForm(Produtos, QStringLiteral("TfrmGrafProd"),
              catalog::comProduto(So_Numeros(edt_Id->text()).toLongLong(), edt_Descricao->text()));
}

void TfrmProdutosGrade::btnComprasVendasClick()
{
    registries::abreConsulta(QStringLiteral("TConsCompVend"), this, m_faces,
                             catalog::comCodigo(edt_Id->text(), edt_Descricao->text()), {});
}

// Runs one reference query for the product. The return value tells whether the read worked and
// `referencia` tells whether something was found, so a caller has to test both.
bool TfrmProdutosGrade::AchaSql(const QString &comando, qint64 id, std::optional<QString> &referencia)
{
    janelas::Banco &banco = meios().banco;
    // Cleared first, so that a failed or empty read cannot leave an earlier result behind.
    referencia.reset();
    const bool ok = janelas::passoBanco(this, {.local = produtosgrade::LocalSelect},
                                        [&]
                                        {
                                            janelas::conecta(this);
                                            referencia = primeiraReferencia(banco, comando, id);
                                        });
    if (ok)
        banco.Desconecta();
    return ok;
}

// Deletes the current row's product after confirmation, provided none of the three reference
// queries finds it. The product comes from the model's row, not from the panel's edt_Id.
void TfrmProdutosGrade::btnDeletarClick()
{
    janelas::Banco &banco = meios().banco;
    janelas::Alteracoes &alteracoes = m_faces.alteracoes;
    // Common ending for the exits that call it: the shared query is closed before the connection
    // is dropped, then the waiting picture is hidden.
    auto fim = [&]
    {
        fechaConsultaCompartilhada(banco);
        banco.Desconecta();
        mostraAguarde(false);
    };
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Produto ?")))
    {
        fim();
        return;
    }
    mostraAguarde(true);
    // The row is fixed once, so the id and the description used for the log come from the same
    // line.
    const int linha = linhaAtual();
    const QString id = m_modelo->texto(linha, QStringLiteral("id_produto")).trimmed();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Item"));
        fim();
        return;
    }
    const qint64 codigo = id.toLongLong();
    const struct
    {
        const char *comando;
        QString recusa;
    } referencias[] = {
        {"VE", QStringLiteral("Produto não pode ser Excluído porque encontra-se em Vendas")},
        {"NF", QStringLiteral("Produto não pode ser Excluído, encontra-se na NFe ")},
        {"CD", QStringLiteral("Produto não pode ser Excluído, encontra-se na Relação Código de Fornecedor")},
    };
    // The queries run in the order of the table and the first hit decides the message. A product
    // found by both VE and NF is refused with the VE text.
    for (const auto &ref : referencias)
    {
        std::optional<QString> referencia;
        if (!AchaSql(QString::fromLatin1(ref.comando), codigo, referencia))
        {
            fim();
            return;
        }
        if (referencia)
        {
            // QByteArrayView compares the characters, where two plain char pointers would compare
            // addresses. Only NF appends what was found: note 123 ends the message with "NFe 123".
            Mensagem(ref.comando == QByteArrayView("NF") ? ref.recusa + *referencia : ref.recusa);
            fim();
            return;
        }
    }

    const QString descricao = m_modelo->texto(linha, QStringLiteral("descricao"));
    db::FunctionAnswer resposta;
    ResultadoLog resultado;
    // `ok` speaks only for the database step. When it is true, `resultado` still separates a
    // completed deletion, one that did nothing, and one undone by the change log.
    const bool ok = janelas::passoBanco(
        this,
        {.local = LocalDelete,
         .texto = QStringLiteral("Erro de Exclusão %1"),
         .titulo = QStringLiteral("Erro Gravando Tabela")},
        [&]
        {
            // the deletion (with its archive row) and its change-log row are kept together or not at all
            resultado = catalog::excluiComLog(banco, alteracoes, codigo, id,
                                              QStringLiteral("Código ") + id + QStringLiteral(" Desc. ") + descricao,
                                              sessao().nomeUsuario, resposta);
        });
    if (!ok)
    {
        mostraAguarde(false);
        return;
    }
    if (resultado)
    {
        // Clears the search as well as reading the list again, so the user returns to the fixed
        // list without the deleted product.
        btn_LimpaClick();
        Mensagem(QStringLiteral("Produto excluído com sucesso."), TituloExclusao);
    }
    else if (resultado.nada())
        Mensagem(resposta.text, TituloExclusao);
    else
        // the change log failed and took the deletion back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), janelas::TituloConexao);
    fim();
}

void TfrmProdutosGrade::btnExcelClick()
{
    exportaXLS();
}

// Writes the grid as the user has arranged it to a spreadsheet, through a report template. With
// 200 rows and 30 visible columns, listaRegistros gets 201 lines of 30 values, the first holding
// the column names.
void TfrmProdutosGrade::exportaXLS()
{
    // visible columns in the order they are shown
    const QHeaderView *h = JvDBGrid1->horizontalHeader();
    QList<int> colunas;
    for (int visual = 0; visual < h->count(); ++visual)
    {
        // The header counts positions on screen while the model counts its own columns. If column
        // 4 was dragged to the front, visual 0 gives logical 4, and that column is exported first.
        const int logica = h->logicalIndex(visual);
        if (!h->isSectionHidden(logica))
            colunas << logica;
    }
    listaRegistros.clear();
    QStringList nomes;
    for (int c : colunas)
        nomes << m_modelo->campos().value(c);
    listaRegistros << nomes;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
    {
        QStringList linha;
        for (int c : colunas)
            linha << m_modelo->texto(r, c);
        listaRegistros << linha;
    }
    // The count includes the line of names, so the report goes through the headings as its first
    // record.
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));

    const QString titulo = QStringLiteral("Impressão de grade produtos");
    if (!frxReport1.loadFromFile(TDataModule1R::templatePath(ModeloExporta)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT003 Não Encontrado. Avise ao Suporte"), titulo);
        return;
    }
    // the chain's first store: "NN-name | ..." gives "name"
    const QString loja = sessao().lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0);
    frxReport1.setVariable(QStringLiteral("LojaAtual"), loja);
    frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    if (!frxReport1.prepare())
    {
        Mensagem(frxReport1.errorString(), titulo);
        return;
    }
    // Success is told only when exportAsk answers true.
    if (frxReport1.exportAsk(report::ExportFormat::Ods, this))
        ui::showMessage(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"), QString(),
                        ui::MsgKind::Plain, this);
    // A finished export leaves the grid on its first row, whether or not exportAsk answered true.
    if (m_modelo->rowCount() > 0)
        JvDBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

// Answers the template's element1 to element999, in either letter case, and returns nullopt for
// other names. Values are taken off the front of `registro`, so the number matters only for
// element1, which loads the line. With "10" and "Arroz" loaded, the first two requests give those
// values and a third gives an empty text.
std::optional<QVariant> TfrmProdutosGrade::frxReport1GetValue(const QString &VarName)
{
    static const QRegularExpression elemento(QStringLiteral("^element([0-9]{1,3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = elemento.match(VarName);
    if (!m.hasMatch())
        return std::nullopt;
    // The fields of a line come out in the order the template asks for them, starting with element1.
    if (m.captured(1).toInt() == 1)
    {
        // A record number outside the list loads an empty line, so its elements come out blank
        // instead of reading past the end.
        const int rec = frxUserDataSet1.RecNo();
        registro = rec >= 0 && rec < listaRegistros.size() ? listaRegistros[rec] : QStringList();
    }
    return QVariant(registro.isEmpty() ? QString() : registro.takeFirst());
}

// Closes the shared query before the base class handles the event. The close requested by
// ChecaForm on a refused access passes here too.
void TfrmProdutosGrade::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
