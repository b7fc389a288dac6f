/*
 * Asks for a period and an optional product, then previews the price changes found. Printing runs
 * the same statement twice: first on the window's own database connection, to tell the user when
 * there is nothing to print, then on the report module's query, which feeds the template. Looking
 * a product up only fills in its description; the filter itself is the text of the id field at the
 * moment of printing. The window closes after the preview, but stays open when an earlier step
 * stops the printing.
 */
#include "pricing/relatorios/frm_RelAltPrecos.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Local names the place of a failure to connect when printing; the two names below it belong to
// the product lookup.
const QString Local = QStringLiteral("Conexão com Banco, SELECT RelAltPrecos");
const QString LocalProduto = QStringLiteral("Sem Conexão com Banco RelAltPrecos");
const QString TituloProduto = QStringLiteral("Acesso ao Banco Produtos");
} // namespace

// The base window is asked for a typed period and a print button, without store choice,
// spreadsheet or row limit. The constructor's argument is also kept in m_faces, because the
// product search needs it after construction.
TfrmRelAltPrecos::TfrmRelAltPrecos(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.lojas = false,
                                                   .periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório")}),
      m_faces(m)
{
    setWindowTitle(QStringLiteral(" Relatório de Preços Alterados - RPR001"));
    // Creates a line edit owned by the window, with its object name and a fixed width.
    const auto campo = [this](const char *nome, int largura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        return e;
    };
    edt_Inicial->setFixedWidth(100);
    edt_Final->setFixedWidth(100);
    edt_IdProd = campo("edt_IdProd", 100);
    setMaxLength(edt_IdProd, 8);
    setNumbersOnly(edt_IdProd);
    edt_Desc = campo("edt_Desc", 320);
    edt_Desc->setReadOnly(true);
    btnConsulta = new QPushButton(QStringLiteral("Consulta <F2>"), this);
    btnImprime->setMinimumHeight(34);

    auto *g = new QGridLayout;
    g->addWidget(lblInicio, 0, 0);
    g->addWidget(lblFinal, 0, 1);
    g->addWidget(edt_Inicial, 1, 0);
    g->addWidget(edt_Final, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Escolha Determinado Produto ou Deixe em Branco p/ Todos entre as Datas"),
                                 this),
                 2, 0, 1, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Id Produto"), this), 3, 0);
    g->addWidget(edt_IdProd, 4, 0);
    g->addWidget(btnConsulta, 4, 1);
    g->addWidget(edt_Desc, 4, 2, 1, 2);
    g->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->addLayout(g);
    layout->addStretch();
    layout->addWidget(btnImprime);
    resize(640, 260);

    connect(btnConsulta, &QPushButton::clicked, this, &TfrmRelAltPrecos::btnConsultaClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelAltPrecos::btnImprimeClick);
    FormCreate();
    // Enter in either date field is consumed and passes the field to Datas. Leaving the field does
    // the same, but only for the initial date.
    const auto enterData = [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            Datas(s);
        }
    };
    OnKeyPress(edt_Inicial, enterData);
    OnKeyPress(edt_Final, enterData);
    OnExit(edt_Inicial, [this](QObject *s) { Datas(s); });
    OnKeyPress(edt_IdProd, [this](QObject *, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            // Enter on an empty id does nothing, because an empty id is a valid choice that stands
            // for all products.
            if (!edt_IdProd->text().isEmpty())
                LeProduto(edt_IdProd->text());
        }
    });
    // F2 is caught on the id field, so the shortcut works while that field has the focus.
    OnKeyDown(edt_IdProd, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F2)
            btnConsultaClick();
    });
}

TfrmRelAltPrecos::~TfrmRelAltPrecos() = default;

// Checks the typed id against the product table and shows its description. The id is cleared only
// when the product does not exist; after a connection or database failure it stays, so the user
// can try again.
void TfrmRelAltPrecos::LeProduto(const QString &texto)
{
    const QString digitos = So_Numeros(texto);
    // toLongLong gives 0 for an empty text and for a number that overflows, so both end in the
    // same message as a typed 0.
    if (texto.trimmed().isEmpty() || digitos.toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe o Id do Produto"), TituloProduto);
        return;
    }
    if (!janelas::conecta(this))
    {
        janelas::falhou(this,
                        {.local = LocalProduto, .texto = janelas::ProblemaConexao, .titulo = {}, .desconecta = false},
                        QStringLiteral("Conecta em Busca SQL"));
        return;
    }
    QString descricao;
    bool achou = false;
    if (!janelas::passoBanco(this, {.local = LocalProduto, .texto = janelas::SemConexao, .titulo = QString()},
                             [&]
                             {
                                 db::DbQuery q(&meios().banco.conexao());
                                 relprecos::produto(q, digitos.toLongLong());
                                 q.Open();
                                 // The description is copied out before the query closes; `achou`
                                 // carries the result out of the step, so that a missing product
                                 // is told apart from a failed read.
                                 achou = !q.Eof();
                                 if (achou)
                                     descricao = q.FieldByName(QStringLiteral("descricao")).AsString();
                                 q.Close();
                             }))
        return;
    if (!achou)
    {
        Mensagem(QStringLiteral("Produto não Cadastrado"), TituloProduto);
        edt_IdProd->clear();
        edt_IdProd->setFocus();
        return;
    }
    edt_Desc->setText(descricao);
    btnImprime->setFocus();
}

// An id of 0 or less leaves the field as it was. Only the id is written here; the description is
// read by LeProduto, which Enter in the field starts.
void TfrmRelAltPrecos::btnConsultaClick()
{
    const ProdutoConsultado p = consultaProduto(this, janelas::Meios(m_faces));
    if (p.id > 0)
        edt_IdProd->setText(QString::number(p.id));
}

// Goes through the dates, the confirmation, the connection, the check for rows, the report's own
// statement and the template, in that order. Each of these but the template ends the method on
// failure.
void TfrmRelAltPrecos::btnImprimeClick()
{
    // A text under six characters counts as no date and is not parsed at all.
    const auto ini = edt_Inicial->text().trimmed().size() < 6 ? std::nullopt : leDataCampo(edt_Inicial->text());
    const auto fim = edt_Final->text().trimmed().size() < 6 ? std::nullopt : leDataCampo(edt_Final->text());
    // The order of the tests matters: the dates are compared only once both are known to hold a
    // value. Equal dates are accepted and give a period of one day.
    if (!ini || !fim || *fim < *ini)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    // Dat_Car gives the text that the statement compares with datpreco, so both runs below use the
    // same two values.
    const QString dIni = TFuncGerais::Dat_Car(*ini), dFim = TFuncGerais::Dat_Car(*fim);
    // Left blank, the field makes the statement return the changes of every product.
    const QString produto = edt_IdProd->text().trimmed();
    if (!Confirma(QStringLiteral("Deseja Imprimir Relatório de Preços ?")))
        return;
    if (!janelas::conecta(this))
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Data Modulo1 Conecta() RelAltPrecos"),
                         .texto = janelas::ProblemaConexao,
                         .titulo = janelas::TituloConexaoBanco,
                         .desconecta = false},
                        Local);
        return;
    }
    bool vazio = true;
    // This first run only asks whether there is any row. It uses a local query, so the report
    // module is not touched when there is nothing to print.
    if (!janelas::passoBanco(this, janelas::semConexao(janelas::SemConexao),
                             [&]
                             {
                                 db::DbQuery q(&meios().banco.conexao());
                                 relprecos::alteracoes(q, dIni, dFim, produto);
                                 q.Open();
                                 vazio = q.Eof();
                             }))
        return;
    if (vazio)
    {
        Mensagem(QStringLiteral("Não Encontramos Registros no Intervalo"), QStringLiteral("Conexão com Banco"));
        return;
    }
    TDataModule1R &dmr = relatorios();
    // the statement connects the module itself: a failure to connect is logged as the statement's
    if (!abreImpressao({.local = janelas::LocalSemConexaoR, .conecta = false},
                       [&]
                       {
                           janelas::conectaNoPasso(dmr, Local);
                           db::DbQuery &q = consultaRelatorio();
                           // The module's query is shared, so it is closed before it receives this
                           // statement.
                           q.Close();
                           relprecos::alteracoes(q, dIni, dFim, produto);
                           q.Open();
                       }))
        return;
    // When the template does not load, the preview is skipped, but the query and the window are
    // still closed below.
    if (dmr.CarregaRelatorio(QStringLiteral("Rel_AltPrecos_RPR001.fr3"), {}, false, this))
    {
        report::Report &rel = dmr.frxReport11;
        rel.setFileName(QStringLiteral("Rel_AltPrecos_RPR001.fr3"));
        rel.setVariable(QStringLiteral("Loja"), primeiraLoja());
        rel.setVariable(QStringLiteral("Cliente"), primeiraLoja());
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
        previa(rel);
    }
    // Closed only after the preview, since the report takes its rows from this query.
    consultaRelatorio().Close();
    close();
}

void TfrmRelAltPrecos::avisa(const QString &texto)
{
    Mensagem(texto);
}
