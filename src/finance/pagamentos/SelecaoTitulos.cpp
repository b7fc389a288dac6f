#include "finance/pagamentos/SelecaoTitulos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance::pagamentos
{
namespace
{
constexpr int LinhasSelecao = 14;
const QString NaoEncontrei = QStringLiteral("Não Encontrei nenhum Título na Busca");
const QString TituloSelecao = QStringLiteral("Seleção de Títulos p/ Pagto");
const QString TituloErroLeitura = QStringLiteral("Erro Lendo Tabela");
} // namespace

QString celulaLoja(const TituloLido &t)
{
    return QString::number(t.idLoja).rightJustified(2, u'0') + u'-' + t.fantasia;
}

QString comBrancos(const QString &texto)
{
    return QStringLiteral("  ") + texto;
}

QString valorGrade(Money valor)
{
    return br::formatFloat(QStringLiteral("##,###,###0.00"), valor);
}

QString totalTexto(Money valor)
{
    return br::formatFloat(QStringLiteral("##,###,###,###0.00"), valor);
}

QString despesaFormatada(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    if (d.size() < 6)
        return {};
    return d.left(2) + u'.' + d.mid(2, 2) + u'.' + d.mid(4, 2);
}

QString valorServidor(const QString &texto)
{
    return TFuncGerais::moneyOf(texto).toString(2);
}

QList<std::pair<QString, int>> colunasTitulo(std::initializer_list<std::pair<QString, int>> mais)
{
    QList<std::pair<QString, int>> c = {{QStringLiteral(" Loja"), 140},       {QStringLiteral(" Cnpj"), 125},
                                        {QStringLiteral(" Fornecedor"), 260}, {QStringLiteral(" Nota"), 90},
                                        {QStringLiteral(" Série"), 40},       {QStringLiteral(" Pc"), 40},
                                        {QStringLiteral(" Vencimento"), 90},  {QStringLiteral("      Valor"), 90}};
    c.append(QList<std::pair<QString, int>>(mais));
    return c;
}

QList<std::pair<QString, int>> colunasEfetivados()
{
    return colunasTitulo({{QStringLiteral(" Autorizado"), 85},
                          {QStringLiteral(" id Pc"), 50},
                          {QStringLiteral(" Despesa"), 70},
                          {QStringLiteral(" Banco"), 50},
                          {QStringLiteral(" Agência"), 60},
                          {QStringLiteral(" Conta"), 100},
                          {QStringLiteral(" Dt.Pagto"), 80},
                          {QStringLiteral(" Doc"), 80},
                          {QStringLiteral(" Valor Pg"), 90}});
}

QStringList celulasTitulo(const TituloLido &t, const QStringList &mais)
{
    return QStringList{celulaLoja(t),
                       comBrancos(t.cnpj),
                       t.razao.isEmpty() ? QString() : comBrancos(t.razao),
                       comBrancos(t.nota),
                       comBrancos(t.serie),
                       comBrancos(t.parcela),
                       comBrancos(TFuncGerais::RetornaStringData(t.vencto)),
                       comBrancos(valorGrade(t.valor))} +
           mais;
}

QString checaLancamento(const QComboBox *lanctos, const QLineEdit *banco, const QLineEdit *agencia,
                        const QLineEdit *conta, const QLineEdit *data, const QString &semData)
{
    QString msg;
    if (extrato::codigoLancto(lanctos).isEmpty())
        msg = QStringLiteral("Selecione Código do Lançamento no Extrato");
    if (banco->text().trimmed().isEmpty())
        msg = QStringLiteral("Defina o Banco");
    if (agencia->text().trimmed().isEmpty())
        msg = QStringLiteral("Defina a Agência");
    if (conta->text().trimmed().isEmpty())
        msg = QStringLiteral("Defina a Conta");
    if (data->text().size() < 6)
        msg = semData;
    return msg;
}

bool respostaOk(TFormBase *janela, const db::FunctionAnswer &resposta, const QString &titulo)
{
    if (resposta)
        return true;
    if (!resposta.text.isEmpty())
        janela->Mensagem(resposta.text, titulo);
    janela->Mensagem(QStringLiteral("Problemas na Gravação, tente mais tarde, por favor"),
                     QStringLiteral("Baixa Contas"));
    return false;
}

bool abreConexao(TFormBase *janela, const std::function<void(const QString &motivo)> &depois)
{
    const auto falha = [&depois](const db::DbError &e)
    {
        return janelas::Falha{.local = {},
                              .texto = janelas::SemConexao,
                              .titulo = janelas::TituloConexao,
                              .depois = [&depois, motivo = e.message()] { depois(motivo); },
                              .registra = false,
                              .desconecta = false};
    };
    return janelas::conecta(janela, falha);
}

void linhaCampos(QGridLayout *grade, int &linha, QWidget *rotulo, std::initializer_list<QWidget *> campos)
{
    grade->addWidget(rotulo, linha, 0);
    auto *h = new QHBoxLayout;
    for (QWidget *w : campos)
        h->addWidget(w, w->maximumWidth() >= QWIDGETSIZE_MAX && !qobject_cast<QLabel *>(w) &&
                               !qobject_cast<QAbstractButton *>(w)
                           ? 1
                           : 0);
    h->addStretch(0);
    grade->addLayout(h, linha++, 1);
}

void desenhaTitulos(const StringGrid &grade, int col, int row, const QRect &rect, QPainter &p, int colMarca)
{
    p.fillRect(rect, TFuncGerais::CorLinhaGrid(row));
    QFont f = grade.font();
    f.setBold(row == 0 || col == 2 || col == 7);
    p.setFont(f);
    p.setPen(Qt::black);
    if (row > 0 && col == colMarca)
    {
        if (grade.Cells(7, row).trimmed().isEmpty())
            return;
        QStyleOptionButton o;
        const int lado = qMin(rect.height() - 4, 14);
        o.rect = QRect(rect.left() + 4, rect.top() + (rect.height() - lado) / 2, lado, lado);
        o.state = QStyle::State_Enabled | (grade.Cells(col, row) == u"OK" ? QStyle::State_On : QStyle::State_Off);
        grade.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, &grade);
        return;
    }
    p.drawText(rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, grade.Cells(col, row));
}

void acrescentaMarcados(const StringGrid &p, StringGrid &grade, const QList<int> &colunas)
{
    const auto chave = [](const StringGrid &g, int r)
    { return g.Cells(1, r).trimmed() + g.Cells(3, r).trimmed() + g.Cells(4, r).trimmed() + g.Cells(5, r).trimmed(); };
    for (int r = 1; r < p.RowCount(); ++r)
    {
        if (p.Cells(1, r).trimmed().size() <= 2 || p.Cells(8, r) != u"OK")
            continue;
        const QString k = chave(p, r);
        int destino = -1;
        bool listado = false;
        for (int d = 1; d < grade.RowCount(); ++d)
        {
            if (grade.Cells(1, d).trimmed().size() > 2 && chave(grade, d) == k)
                listado = true;
            if (destino < 0 && grade.Cells(1, d).trimmed().size() < 2)
                destino = d;
        }
        if (listado)
            continue;
        if (destino < 0)
        {
            destino = grade.RowCount();
            grade.setRowCount(destino + 1);
        }
        QStringList celulas;
        for (int c : colunas)
            celulas << p.Cells(c, r);
        grade.setRows(destino, celulas);
    }
}

// The marks are the picker's own keys and clicks; a double click is each window's (escolhe).
TfrmSelecaoTitulos::TfrmSelecaoTitulos(QWidget *parent, const janelas::MeiosJanela &m, const Modelo &modelo)
    : TConsultaLista(parent, m, Toma::Marcando, Fecha::Nada), m_modelo(modelo)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edtDataIni, &TfrmSelecaoTitulos::edtDataIniKeyPress);
    OnKeyPress(edtDataFim, &TfrmSelecaoTitulos::edtDataIniKeyPress);
    connect(cmbLojas, &QComboBox::activated, this, &TfrmSelecaoTitulos::cmbLojasChange);
    connect(Btc1, &QToolButton::clicked, this, [this] { Btc1Click(); });
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { escolhe(row); });
    StringGrid->installEventFilter(this);
    const int colMarca = m_modelo.colMarca;
    StringGrid->setOnDrawCell([this, colMarca](QPainter &p, int col, int row, const QRect &rect)
                              { desenhaTitulos(*StringGrid, col, row, rect, p, colMarca); });
}

void TfrmSelecaoTitulos::setupUi()
{
    setObjectName(m_modelo.nome);
    setWindowTitle(m_modelo.titulo);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    edtDataIni = new QLineEdit(this);
    edtDataFim = new QLineEdit(this);
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        setMaxLength(e, 10);
        e->setFixedWidth(100);
    }
    Btc1 = janelas::botao(QStringLiteral("Btc1"), QStringLiteral("Consulta Títulos"), QString(), this);
    criaLista();
    StringGrid->setColCount(int(m_modelo.colunas.size()));
    StringGrid->setRowCount(LinhasSelecao + 1);
    int largura = 40;
    for (int c = 0; c < m_modelo.colunas.size(); ++c)
    {
        StringGrid->setCells(c, 0, m_modelo.colunas[c].first);
        StringGrid->setColWidth(c, m_modelo.colunas[c].second);
        largura += m_modelo.colunas[c].second;
    }
    // The columns before the mark are fixed: the cursor lands on the mark.
    if (m_modelo.colMarca > 0)
        StringGrid->setFixedCols(m_modelo.colMarca);
    StringGrid->setEnabled(false);
    edtTotal = new QLineEdit(this);
    edtTotal->setReadOnly(true);
    edtTotal->setAlignment(Qt::AlignRight);
    edtTotal->setFixedWidth(150);
    edtTotal->setVisible(m_modelo.total);
    lblAviso = janelas::rotulo(m_modelo.aviso, this);
    lblAviso->setVisible(!m_modelo.aviso.isEmpty());

    auto *topo = new QHBoxLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja"), this));
    topo->addWidget(cmbLojas);
    topo->addSpacing(12);
    topo->addWidget(janelas::rotulo(QStringLiteral("Data Inicial Vencto"), this));
    topo->addWidget(edtDataIni);
    topo->addWidget(janelas::rotulo(QStringLiteral("Data Final Vencto"), this));
    topo->addWidget(edtDataFim);
    topo->addWidget(Btc1);
    topo->addStretch(1);
    m_botoes = new QHBoxLayout;
    m_botoes->addWidget(lblAviso, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    if (m_modelo.total)
    {
        rodape->addWidget(janelas::rotulo(QStringLiteral("Total"), this));
        rodape->addWidget(edtTotal);
    }
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(m_botoes);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(qMin(largura, 1240), 520);
}

void TfrmSelecaoTitulos::FormShow()
{
    nValTot = Money();
    edtTotal->setText(totalTexto(nValTot));
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->clear();
        QStringList lojas;
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            lojas << sessao().lojasRede[i].section(QStringLiteral(" |"), 0, 0).trimmed();
        if (lojas.size() == 1)
        {
            cmbLojas->addItem(lojas.first());
            cmbLojas->setCurrentIndex(0);
            pLoja = lojas.first().left(2);
        }
        else
        {
            cmbLojas->addItem(QStringLiteral("00-Todas as Lojas"));
            cmbLojas->addItems(lojas);
            cmbLojas->setCurrentIndex(-1);
            pLoja.clear();
        }
    }
    TFuncGerais::LimpaGrid(*StringGrid, LinhasSelecao + 1);
}

void TfrmSelecaoTitulos::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    pLoja = cmbLojas->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(-1);
    }
    pLoja.clear();
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

void TfrmSelecaoTitulos::edtDataIniKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (e)
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

bool checaPeriodo(TFormBase *janela, QLineEdit *dataIni, QLineEdit *dataFim, const QComboBox *lojas,
                  const QString &loja, QString &ini, QString &fim)
{
    dataIni->setText(TFuncGerais::Verifica_FormataData(dataIni->text()));
    dataFim->setText(TFuncGerais::Verifica_FormataData(dataFim->text()));
    if (dataIni->text().isEmpty() || dataFim->text().isEmpty())
    {
        janela->Mensagem(QStringLiteral("As duas Datas Deverão ser Informadas"), QStringLiteral("Seleção p/ Data"));
        return false;
    }
    ini = TFuncGerais::StrToDataInv(dataIni->text());
    fim = TFuncGerais::StrToDataInv(dataFim->text());
    if (ini > fim)
    {
        janela->Mensagem(QStringLiteral("Data Final deve ser Maior ou Igual a Inicial"),
                         QStringLiteral("Seleção p/ Data"));
        return false;
    }
    if (lojas->currentIndex() < 0 || loja.isEmpty())
    {
        janela->Mensagem(QStringLiteral("Selecie a Loja"), QStringLiteral("Seleção de Loja"));
        return false;
    }
    return true;
}

bool TfrmSelecaoTitulos::Btc1Click()
{
    QString ini, fim;
    if (!checaPeriodo(this, edtDataIni, edtDataFim, cmbLojas, pLoja, ini, fim))
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasSelecao + 1);
    nValTot = Money();
    edtTotal->setText(totalTexto(nValTot));
    QList<TituloLido> lidos;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("%1"),
                               .titulo = TituloErroLeitura,
                               .depois =
                                   [this]
                               {
                                   Mensagem(QStringLiteral(
                                                "Erro de Leitura 2 Titulos Cheque a Internet/Firewall, por Favor"),
                                            TituloErroLeitura);
                               },
                               .tituloDetalhe = std::nullopt,
                               .registra = false};
    if (!abreConexao(this, [this](const QString &) { Mensagem(NaoEncontrei, TituloSelecao); }))
        return false;
    // a failed read leaves the list empty: told as no title found
    janelas::passoBanco(this, falha,
                        [&]
                        {
                            Selecao s = selecao();
                            s.ini = ini;
                            s.fim = fim;
                            s.loja = pLoja.toInt();
                            lidos = SelecaoSql(meios().banco.conexao()).titulos(s);
                        });
    const int linhas = int(lidos.size());
    for (int r = 1; r <= linhas; ++r)
    {
        if (r >= StringGrid->RowCount())
            StringGrid->setRowCount(r + 1);
        StringGrid->setRows(r, celulas(lidos[r - 1]));
    }
    if (linhas == 0)
    {
        Mensagem(NaoEncontrei, TituloSelecao);
        return false;
    }
    Btc1->setEnabled(false);
    edtDataIni->setEnabled(false);
    edtDataFim->setEnabled(false);
    StringGrid->setEnabled(true);
    StringGrid->setFocus();
    StringGrid->setRow(1);
    listou();
    return true;
}

void TfrmSelecaoTitulos::marca(int row)
{
    const int col = m_modelo.marcas ? m_modelo.colMarca : -1;
    if (col < 0 || row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(7, row).trimmed().isEmpty())
        return;
    if (!podeMarcar(row))
        return;
    const Money v = TFuncGerais::moneyOf(StringGrid->Cells(7, row));
    if (StringGrid->Cells(col, row) == u"OK")
    {
        StringGrid->setCells(col, row, QString());
        nValTot -= v;
    }
    else
    {
        StringGrid->setCells(col, row, QStringLiteral("OK"));
        nValTot += v;
    }
    edtTotal->setText(totalTexto(nValTot));
}

void TfrmSelecaoTitulos::marcaTodos(bool marcar)
{
    const int col = m_modelo.marcas ? m_modelo.colMarca : -1;
    nValTot = Money();
    for (int r = 1; r < StringGrid->RowCount() && col >= 0; ++r)
    {
        if (StringGrid->Cells(7, r).trimmed().size() <= 1)
            continue;
        StringGrid->setCells(col, r, marcar ? QStringLiteral("OK") : QString());
        if (marcar)
            nValTot += TFuncGerais::moneyOf(StringGrid->Cells(7, r));
    }
    edtTotal->setText(totalTexto(nValTot));
}

QList<int> TfrmSelecaoTitulos::marcadas() const
{
    QList<int> rows;
    for (int r = 1; r < StringGrid->RowCount() && m_modelo.marcas && m_modelo.colMarca >= 0; ++r)
        if (StringGrid->Cells(m_modelo.colMarca, r).trimmed().size() > 1)
            rows << r;
    return rows;
}

bool TfrmSelecaoTitulos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (m_modelo.marcas && m_modelo.colMarca >= 0 &&
            (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter))
        {
            marca(StringGrid->Row());
            return true;
        }
    }
    return TConsultaLista::eventFilter(watched, event);
}

void TfrmSelecaoTitulos::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmSelecaoTitulos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TConsultaLista::closeEvent(event);
}

EditorValor::EditorValor(::StringGrid *grade, int colValor, std::function<void()> recalcula)
    : m_grade(grade), m_col(colValor), m_recalcula(std::move(recalcula))
{
}

QChar EditorValor::teclaDe(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return QChar(13);
    if (e->key() == Qt::Key_Backspace)
        return QChar(8);
    return e->text().isEmpty() ? QChar() : e->text().at(0);
}

bool excluiLinha(TFormBase &janela, ::StringGrid &grade, int row)
{
    if (row < 1 || grade.Cells(0, row).trimmed().size() < 9)
    {
        janela.Mensagem(QStringLiteral("Selecione um Item Válido"), QStringLiteral("Exclusão de Itens na Grade"));
        return false;
    }
    if (!janela.Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return false;
    TFuncGerais::GridDeleteLinha(row, grade);
    return true;
}

bool EditorValor::tecla(QChar k)
{
    const int row = m_grade->Row();
    if (row < 1 || m_grade->Col() != m_col)
        return false;
    QString t = m_grade->Cells(m_col, row).trimmed();
    if (k == QChar(13))
    {
        m_entrada = false;
        if (m_recalcula)
            m_recalcula();
        if (row + 1 < m_grade->RowCount())
            m_grade->setRow(row + 1);
        return true;
    }
    if (k == QChar(8))
    {
        m_entrada = true;
        m_grade->setCells(m_col, row, t.left(t.size() - 1));
        return true;
    }
    if (k == u'.')
        k = u',';
    if (!k.isDigit() && k != u',')
        return false;
    if (!m_entrada)
    {
        // the first key replaces what the cell held
        m_entrada = true;
        t.clear();
    }
    const qsizetype virgula = t.indexOf(u',');
    if (k == u',' && virgula >= 0)
        return false;
    if (k.isDigit() && virgula >= 0 && t.size() - virgula > 2)
        return false;
    m_grade->setCells(m_col, row, t + k);
    return true;
}

std::pair<Money, Money> totais(const ::StringGrid &grade, int colPago, int colDevido,
                               const std::function<bool(int)> &titulo)
{
    Money pago, devido;
    for (int r = 1; r < grade.RowCount(); ++r)
    {
        if (!titulo(r))
            continue;
        pago += TFuncGerais::moneyOf(grade.Cells(colPago, r).trimmed());
        devido += TFuncGerais::moneyOf(grade.Cells(colDevido, r).trimmed());
    }
    return {pago, devido};
}
} // namespace finance::pagamentos
