#include "finance/recebimentos/frm_TitulosReceber.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/recebimentos/Recebimentos.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/recebimentos/frm_ConsReceb.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString LocalTitulosReceber = QStringLiteral("Erro Select frm_TitulosReceber, Cadastro de Títulos");
// The grid and the save's statements: the notice, then the database's own text under "Grava Títulos".
const janelas::Falha FalhaGravaTitulos{.local = LocalTitulosReceber, .tituloDetalhe = QStringLiteral("Grava Títulos")};
const QString TituloJanela = QStringLiteral("Títulos a receber");
const QString TituloValidaReceber = QStringLiteral("Valida título a receber");
constexpr int LinhasMinimas = 7;
} // namespace

TfrmTitulosReceber::TfrmTitulosReceber(QWidget *parent, const janelas::Meios &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    finance::recebimentos::ligaCliente(this, m_faces, edtCNPJ, edtRazao, btnConsCliente);
    for (QLineEdit *e : {edtNota, edtSerie, edtParcela})
        OnExit(e, &TFormBase::RotZer);
    OnKeyPress(edtValor, &TFormBase::SoNumerosDecimais);
    connect(cmbLojas, &QComboBox::activated, this, &TfrmTitulosReceber::cmbLojasChange);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmTitulosReceber::btnConsultaClick);
    connect(StringGrid, &::StringGrid::celulaClicada, this, [this](int, int row) { StringGridClick(row); });
}

TfrmTitulosReceber::~TfrmTitulosReceber() = default;

void TfrmTitulosReceber::setupUi()
{
    setObjectName(QStringLiteral("frmTitulosReceber"));
    setWindowTitle(QStringLiteral("Cadastro Títulos a Receber"));
    const auto campo = [this](int tamanho, int largura, bool numeros = false)
    {
        QLineEdit *e = registros::campo(this, tamanho, numeros);
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    const auto so = [&](int largura)
    {
        QLineEdit *e = campo(0, largura);
        e->setReadOnly(true);
        return e;
    };
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(220);
    edtId = so(80);
    edtCNPJ = campo(19, 150);
    btnConsCliente = janelas::botao(QStringLiteral("btnConsCliente"), QStringLiteral("..."), {}, this);
    btnConsCliente->setFixedWidth(32);
    edtRazao = so(0);
    edtNota = campo(9, 100, true);
    edtSerie = campo(3, 50, true);
    edtParcela = campo(3, 50, true);
    dtpVencto = new QDateEdit(this);
    dtpVencto->setCalendarPopup(true);
    dtpVencto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpVencto->setFixedWidth(120);
    edtValor = campo(16, 120);
    edtValor->setAlignment(Qt::AlignRight);
    cmbCodReceita = new QComboBox(this);
    cmbCodReceita->setMinimumWidth(260);
    edtOrigem = so(100);
    edtCartao = so(0);
    edtRecebto = so(100);
    edtRecebido = so(120);
    edtObs = campo(60, 0);
    setSavedColumn(edtNota, QStringLiteral("parcelas.nota"), 9);
    setSavedColumn(edtSerie, QStringLiteral("parcelas.serie"), 3);
    setSavedColumn(edtParcela, QStringLiteral("parcelas.parcela"), 3);
    setSavedColumn(edtObs, QStringLiteral("parcelas_obs.observacao"), 60);
    edtDataAlt = so(100);
    edtHoraAlt = so(80);
    edtUsuario = so(0);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta p/Período"), {}, this);
    // the title's key is typed on inclusion only; what the server records is never typed
    defineCampos({{.widget = cmbLojas, .chave = true, .limpa = false},
                  {.widget = edtId, .automatico = true},
                  {.widget = edtCNPJ, .chave = true},
                  {.widget = btnConsCliente, .chave = true},
                  {.widget = edtRazao, .automatico = true},
                  {.widget = edtNota, .chave = true},
                  {.widget = edtSerie, .chave = true},
                  {.widget = edtParcela, .chave = true},
                  {.widget = dtpVencto, .limpa = false},
                  {.widget = edtValor},
                  {.widget = cmbCodReceita, .limpa = false},
                  {.widget = edtOrigem, .automatico = true, .limpa = false},
                  {.widget = edtCartao, .automatico = true},
                  {.widget = edtRecebto, .automatico = true},
                  {.widget = edtRecebido, .automatico = true},
                  {.widget = edtObs},
                  {.widget = edtDataAlt, .automatico = true},
                  {.widget = edtHoraAlt, .automatico = true},
                  {.widget = edtUsuario, .automatico = true}});

    using janelas::rotulo;
    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString &r, std::initializer_list<QWidget *> ws)
    { finance::pagamentos::linhaCampos(g, l, rotulo(r, this), ws); };
    linha(QStringLiteral("Loja:"), {cmbLojas, rotulo(QStringLiteral("Id:"), this), edtId, btnConsulta});
    linha(QStringLiteral("CNPJ:"), {edtCNPJ, btnConsCliente, edtRazao});
    linha(QStringLiteral("Número da nota:"), {edtNota, rotulo(QStringLiteral("Série da nota:"), this), edtSerie,
                                              rotulo(QStringLiteral("Parcela:"), this), edtParcela});
    linha(QStringLiteral("Vencimento:"), {dtpVencto, rotulo(QStringLiteral("Valor:"), this), edtValor});
    linha(QStringLiteral("Código receita:"), {cmbCodReceita});
    linha(QStringLiteral("Origem:"), {edtOrigem, edtCartao});
    linha(QStringLiteral("Recebimento:"), {edtRecebto, rotulo(QStringLiteral("Vl. Recebido:"), this), edtRecebido});
    linha(QStringLiteral("Observação:"), {edtObs});
    linha(QStringLiteral("Data alteração:"), {edtDataAlt, rotulo(QStringLiteral("Hora alteração:"), this), edtHoraAlt,
                                              rotulo(QStringLiteral("Nome do usuário:"), this), edtUsuario});
    g->setColumnStretch(1, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setColCount(18);
    StringGrid->setFixedCols(1);
    StringGrid->setRowCount(LinhasMinimas + 1);
    janelas::montaTitulos(StringGrid, {{"Origem", 80},
                                       {"CNPJ", 130},
                                       {"Razão Social / Cliente", 220},
                                       {"Nota", 80},
                                       {"Série", 45},
                                       {"Parcela", 55},
                                       {"Vencimento", 85},
                                       {"Valor", 80},
                                       {"Código Rec", 75},
                                       {"Data alt.", 80},
                                       {"Hora alt.", 70},
                                       {"Usuário", 100},
                                       {"Id.loja", 55},
                                       {"Id.Conta", 65},
                                       {"Cartão", 100},
                                       {"Recebido", 80},
                                       {"Vl.Receb", 80},
                                       {"Observação", 200}});
    TFuncGerais::DesenhaGrid(*StringGrid);
    resize(1000, 640);
}

void TfrmTitulosReceber::FormShow()
{
    MudaEstado(janelas::Estado::Repouso);
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmbLojas->addItem(sessao().lojasRede[i].section(QStringLiteral(" |"), 0, 0).trimmed());
        cmbLojas->setCurrentIndex(-1);
    }
    Desabilita();
    cmbCodReceita->clear();
    janelas::passoBanco(this, {.local = LocalTitulosReceber},
                        [&]
                        {
                            if (janelas::conecta(this))
                                cmbCodReceita->addItems(
                                    finance::recebimentos::RecebSql(meios().banco.conexao()).receitas());
                        });
    cmbCodReceita->setCurrentIndex(-1);
    PreencheGrid();
    Data_Dia = br::formatDate(agora().date());
    dtpVencto->setDate(agora().date());
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Transfere();
    if (cmbLojas->count() == 1)
        cmbLojas->setCurrentIndex(0);
}

void TfrmTitulosReceber::PreencheGrid()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasMinimas + 1);
    QList<QStringList> linhas;
    if (!janelas::passoBanco(this, FalhaGravaTitulos,
                             [&]
                             {
                                 if (janelas::conecta(this))
                                     linhas = finance::recebimentos::RecebSql(meios().banco.conexao()).titulos();
                             }))
        return;
    StringGrid->setRowCount(qMax(LinhasMinimas, int(linhas.size()) + 1) + 1);
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    StringGrid->setRow(1);
}

void TfrmTitulosReceber::StringGridClick(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    mostra(StringGrid->Rows(row));
}

void TfrmTitulosReceber::mostra(const QStringList &c)
{
    const auto cel = [&c](int i) { return c.value(i); };
    edtId->setText(cel(13));
    edtCNPJ->setText(cel(1));
    edtRazao->setText(cel(2));
    edtNota->setText(cel(3));
    edtSerie->setText(cel(4));
    edtParcela->setText(cel(5));
    const QDate venc = QDate::fromString(cel(6), QStringLiteral("dd/MM/yyyy"));
    if (venc.isValid())
        dtpVencto->setDate(venc);
    edtValor->setText(cel(7));
    escolheReceita(cel(8));
    edtDataAlt->setText(cel(9));
    edtHoraAlt->setText(cel(10));
    edtUsuario->setText(cel(11));
    int loja = -1;
    for (int i = 0; i < cmbLojas->count(); ++i)
        if (cmbLojas->itemText(i).section(u'-', 0, 0) == cel(12))
            loja = i;
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(loja);
    }
    pLoja = loja >= 0 ? cel(12) : QString();
    edtCartao->setText(cel(14));
    edtOrigem->setText(cel(0));
    edtRecebto->setText(cel(15));
    edtRecebido->setText(cel(16));
    edtObs->setText(cel(17));
    btnConsulta->setEnabled(true);
}

void TfrmTitulosReceber::escolheReceita(const QString &codigo)
{
    int achado = -1;
    for (int i = 0; i < cmbCodReceita->count() && achado < 0; ++i)
        if (cmbCodReceita->itemText(i).section(QStringLiteral(" - "), 0, 0) == codigo.trimmed())
            achado = i;
    cmbCodReceita->setCurrentIndex(achado);
}

QString TfrmTitulosReceber::codigoReceita() const
{
    return cmbCodReceita->currentIndex() < 0 ? QString()
                                             : cmbCodReceita->currentText().section(QStringLiteral(" - "), 0, 0);
}

void TfrmTitulosReceber::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    pLoja = cmbLojas->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(-1);
    }
    pLoja.clear();
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

void TfrmTitulosReceber::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
}

void TfrmTitulosReceber::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmTitulosReceber::Transfere()
{
    const int row = qMax(1, StringGrid->Row());
    if (row < StringGrid->RowCount() && StringGrid->Cells(13, row).trimmed().isEmpty())
    {
        // no title in the row (none stored yet, or the last one deleted): nothing is shown
        Limpa();
        edtOrigem->clear();
        cmbLojas->setCurrentIndex(-1);
        cmbCodReceita->setCurrentIndex(-1);
        return;
    }
    StringGridClick(row);
}

void TfrmTitulosReceber::recusa(const QString &texto)
{
    m_antes = {};
    Mensagem(texto, TituloJanela);
    Repouso();
    Transfere();
}

void TfrmTitulosReceber::btnNovoClick()
{
    pLogin.clear();
    MudaEstado(janelas::Estado::Inclui);
    btnConsulta->setEnabled(false);
    Limpa();
    Habilita();
    edtOrigem->setText(QStringLiteral("Títulos"));
    cmbCodReceita->setCurrentIndex(-1);
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(cmbLojas->count() == 1 ? 0 : -1);
    }
    pLoja = cmbLojas->currentIndex() >= 0 ? cmbLojas->currentText().left(2) : QString();
    Data_Dia = br::formatDate(agora().date());
    dtpVencto->setDate(agora().date());
    if (cmbLojas->count() == 1)
        edtCNPJ->setFocus();
    else
        cmbLojas->setFocus();
}

void TfrmTitulosReceber::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    btnConsulta->setEnabled(false);
    if (edtId->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Selecione um registro na lista abaixo."));
    if (edtOrigem->text().trimmed().left(6) == u"Cartão")
        return recusa(QStringLiteral("Cartões são Lançados Automaticamente e não Podem ser Excluídos Manualmente"));
    if (edtRecebto->text().trimmed().size() >= 6)
        return recusa(QStringLiteral("Título Recebido não Permite Alteração"));
    if (So_Numeros(edtId->text()).toLongLong() == 0)
        return recusa(QStringLiteral("Clique sobre o Título a ser Excluído"));
    const QString id = edtId->text().trimmed();
    ResultadoLog lido = ResultadoLog::falha({});
    janelas::passoBanco(this, {.local = LocalTitulosReceber},
                        [&] { lido = finance::recebimentos::RecebSql::antes(m_faces.alteracoes, id, m_antes); });
    if (!lido)
        return recusa(janelas::ErroConexao);
    Habilita();
    dtpVencto->setFocus();
}

bool TfrmTitulosReceber::validaCampos()
{
    const auto falha = [this](const QString &texto, const QString &titulo = TituloValidaReceber)
    {
        Mensagem(texto, titulo);
        return false;
    };
    if (edtCNPJ->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe o CNPJ/CPF."));
    bool achou = false;
    finance::recebimentos::nomeCliente(m_faces.leituras, finance::recebimentos::chaveCliente(edtCNPJ, meios()),
                                       achou);
    if (!achou)
        return falha(QStringLiteral("Cnpj/CPF não Cadastrado"), QStringLiteral("Cliente"));
    const struct
    {
        QLineEdit *campo;
        int tamanho;
        const char *texto;
    } chaves[] = {{edtNota, 9, "Informe o número da nota."},
                  {edtSerie, 3, "Informe a série da nota."},
                  {edtParcela, 3, "Informe a parcela."}};
    for (const auto &c : chaves)
    {
        if (c.campo->text().trimmed().isEmpty())
            return falha(QString::fromUtf8(c.texto));
        c.campo->setText(TFuncGerais::ZeroEsquerda(c.campo->text().trimmed(), c.tamanho));
    }
    if (dtpVencto->date() < agora().date())
        return falha(QStringLiteral("Data do vencimento menor que data atual."));
    if (TFuncGerais::moneyOf(edtValor->text()) <= Money())
        return falha(QStringLiteral("Informe um valor válido."));
    if (codigoReceita().isEmpty())
        return falha(QStringLiteral("Informe um código de receita."));
    if (cmbLojas->currentIndex() < 0)
        return falha(QStringLiteral("Selecione uma loja."));
    pLoja = cmbLojas->currentText().left(2);
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        falha(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cmbLojas->setCurrentIndex(-1);
        if (cmbLojas->isVisible())
            cmbLojas->showPopup();
        return false;
    }
    return true;
}

void TfrmTitulosReceber::btnSalvarClick()
{
    if ((pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera) || !validaCampos())
        return;
    const QString hora = agora().time().toString(QStringLiteral("HH:mm:ss"));
    const QString hoje = TFuncGerais::Dat_Car(agora().date());
    const QString vencto = TFuncGerais::Dat_Car(dtpVencto->date());
    const Money valor = TFuncGerais::moneyOf(edtValor->text());
    if (pBotao == janelas::Estado::Inclui)
    {
        const QString cnpj = finance::recebimentos::chaveCliente(edtCNPJ, meios());
        bool usada = true;
        if (!janelas::passoBanco(this, FalhaGravaTitulos,
                                 [&]
                                 {
                                     if (janelas::conecta(this))
                                         usada = finance::recebimentos::RecebSql(meios().banco.conexao())
                                                     .chaveUsada(cnpj, edtNota->text(), edtSerie->text(),
                                                                 edtParcela->text());
                                 }))
            return;
        if (usada)
        {
            Mensagem(QStringLiteral("Este registro de título a receber já existe nos sitema."), TituloJanela);
            return;
        }
        if (edtObs->text().trimmed().isEmpty())
            edtObs->setText(QStringLiteral(" "));
        const finance::recebimentos::NovoTitulo t{cnpj,
                                                  edtNota->text(),
                                                  edtSerie->text(),
                                                  edtParcela->text(),
                                                  vencto,
                                                  codigoReceita(),
                                                  hoje,
                                                  hora,
                                                  sessao().nomeUsuario,
                                                  edtObs->text(),
                                                  valor,
                                                  cmbLojas->currentText().section(u'-', 0, 0).toInt()};
        db::FunctionAnswer resposta;
        if (!janelas::passoBanco(this, FalhaGravaTitulos,
                                 [&]
                                 {
                                     if (janelas::conecta(this))
                                         resposta = finance::recebimentos::RecebSql(meios().banco.conexao()).insere(t);
                                 }))
            return;
        if (!resposta)
        {
            // nothing was written: the typed title stays for another try
            Mensagem(resposta.text, QStringLiteral("Grava Títulos"));
            return;
        }
        Mensagem(QStringLiteral("Gravação Bem Sucedida"), QStringLiteral("Títulos"));
    }
    else
    {
        if (edtId->text().trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Informe um registro válido na lista abaixo."), TituloJanela);
            return;
        }
        const QString id = edtId->text().trimmed();
        const finance::recebimentos::AlteraTitulo t{
            id.toInt(), vencto, codigoReceita(), hoje, hora, sessao().nomeUsuario, edtObs->text(), valor};
        const QString complemento = QStringLiteral(" Cód.Id: ") + id + QStringLiteral("  Descrição: ") +
                                    edtObs->text() + QStringLiteral(" série: ") + edtSerie->text() +
                                    QStringLiteral(" parcela: ") + edtParcela->text() + QStringLiteral(" valor: ") +
                                    edtValor->text();
        ResultadoLog resultado;
        // the title, its note and the change log in one transaction
        if (!janelas::passoBanco(this, FalhaGravaTitulos,
                                 [&]
                                 {
                                     resultado = finance::recebimentos::RecebSql(meios().banco.conexao())
                                                     .altera(m_faces.alteracoes, t, id, m_antes, complemento);
                                 }))
            return;
        if (resultado.nada())
            Mensagem(QStringLiteral("Título Recebido não Permite Alteração"), TituloJanela);
        else if (!resultado)
        {
            // title and note ran: the log rows were refused and took them back
            Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), QStringLiteral("Grava Títulos"));
            return;
        }
        else
            Mensagem(QStringLiteral("Registro de títulos Alterado com sucesso."), TituloJanela);
        m_antes = {};
    }
    Repouso();
    PreencheGrid();
    btnConsulta->setEnabled(true);
    Transfere();
}

void TfrmTitulosReceber::btnDeletarClick()
{
    btnConsulta->setEnabled(false);
    if (edtId->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloJanela);
        return;
    }
    if (edtOrigem->text().trimmed().left(6) == u"Cartão")
        return recusa(QStringLiteral("Cartões são Lançados Automaticamente e não Podem ser Excluídos Manualmente"));
    if (edtRecebto->text().trimmed().size() >= 6)
        return recusa(QStringLiteral("Título Recebido não Permite Exclusão"));
    if (So_Numeros(edtId->text()).toLongLong() == 0)
        return recusa(QStringLiteral("Clique sobre o Título a ser Excluído"));
    if (Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        const int id = edtId->text().trimmed().toInt();
        bool excluido = false;
        // the title and its note go together
        if (janelas::passoBanco(this, FalhaGravaTitulos,
                                [&]
                                {
                                    janelas::conecta(this);
                                    excluido = finance::recebimentos::RecebSql(meios().banco.conexao()).excluiTitulo(id);
                                }))
            Mensagem(excluido ? QStringLiteral("Registro de títulos a receber excluido com sucesso.")
                              : QStringLiteral("Título Recebido não Permite Exclusão"),
                     TituloJanela);
    }
    else
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloJanela);
    Repouso();
    PreencheGrid();
    Transfere();
}

void TfrmTitulosReceber::btnDesfazClick()
{
    m_antes = {};
    Repouso();
    Transfere();
}

void TfrmTitulosReceber::btnConsultaClick()
{
    const auto titulo = consulta::abre<TfrmConsReceb>(this, m_faces);
    if (!titulo)
        return;
    // the title as it is stored, receipt included
    QList<QStringList> linha;
    janelas::passoBanco(this, {.local = LocalTitulosReceber},
                        [&]
                        {
                            if (janelas::conecta(this))
                                linha = finance::recebimentos::RecebSql(meios().banco.conexao()).titulos(titulo->id);
                        });
    if (!linha.isEmpty())
        mostra(linha.first());
}

void TfrmTitulosReceber::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TCrudPadraoGrid::closeEvent(event);
}
