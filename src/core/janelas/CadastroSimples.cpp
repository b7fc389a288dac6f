#include "core/janelas/CadastroSimples.h"

#include "core/Controles.h"
#include "core/Crud_PadraoGrid.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

TCadastroSimples::TCadastroSimples(Forma forma, QWidget *parent) : TCrudPadrao(parent), m_forma(std::move(forma))
{
    setObjectName(m_forma.nome);
    setWindowTitle(m_forma.titulo);
    resize(m_forma.tamanho);
}

void TCadastroSimples::criaLista(bool aoLado)
{
    if (m_forma.colunas.isEmpty())
    {
        lista = new QListWidget(this);
        connect(lista, &QListWidget::itemClicked, this, [this] { listaClick(); });
    }
    else
    {
        StringGrid = m_forma.gradeDeCadastro ? TCrudPadraoGrid::novaGrade(this) : new ::StringGrid(this);
        StringGrid->setColCount(int(m_forma.colunas.size()));
        connect(StringGrid, &QAbstractItemView::clicked, this, &TCadastroSimples::StringGridClick);
    }
    if (!m_forma.total.isEmpty())
        lblTotal = new QLabel(this);
    if (!aoLado)
        layoutPrincipal()->addWidget(listaWidget(), 1);
    if (lblTotal)
        layoutPrincipal()->addWidget(lblTotal);
}

void TCadastroSimples::criaIdEDescricao(int tamanhoDescricao)
{
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtDescricao = new QLineEdit(this);
    setMaxLength(edtDescricao, tamanhoDescricao);
}

QGridLayout *TCadastroSimples::campos()
{
    if (!m_campos)
    {
        m_campos = new QGridLayout;
        layoutPrincipal()->insertLayout(1, m_campos);
    }
    return m_campos;
}

void TCadastroSimples::poe(const QString &rotulo, QWidget *campo, int linha, int coluna)
{
    campos()->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna);
    campos()->addWidget(campo, linha * 2 + 1, coluna);
}

QWidget *TCadastroSimples::listaWidget() const
{
    return lista ? static_cast<QWidget *>(lista) : static_cast<QWidget *>(StringGrid);
}

bool TCadastroSimples::conecta()
{
    return janelas::conecta(this);
}

void TCadastroSimples::desconecta() const
{
    dados().Desconecta();
}

void TCadastroSimples::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    if (m_mostraUmaVez && m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TCadastroSimples::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

bool TCadastroSimples::confereAcesso()
{
    return conecta() && dados().AcessoPerfil(m_forma.nome, m_forma.titulo);
}

void TCadastroSimples::FormShow()
{
    Repouso();
    aoMostrar();
    if (StringGrid)
        inicializaGrid();
    recarregaLista();
    if (!confereAcesso())
    {
        if (m_forma.fechaDepois)
            QTimer::singleShot(0, this, &QWidget::close);
        else
            close();
        return;
    }
    aposAcesso();
}

void TCadastroSimples::FormClose()
{
    liberaConsultaCompartilhada(dados());
    setAttribute(Qt::WA_DeleteOnClose);
}

void TCadastroSimples::inicializaGrid()
{
    if (m_forma.desenhaGrade)
        TFuncGerais::DesenhaGrid(*StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, m_forma.linhasIniciais);
    for (int c = 0; c < m_forma.colunas.size(); ++c)
    {
        StringGrid->setCells(c, 0, m_forma.colunas[c].titulo);
        StringGrid->setColWidth(c, m_forma.colunas[c].largura);
    }
}

bool TCadastroSimples::recarregaLista()
{
    if (lista)
        lista->clear();
    QList<QStringList> linhas;
    if (!conecta() || !janelas::passoBanco(this, m_forma.falhaLista, [&] { linhas = m_forma.le(); }))
        return false;
    if (lista)
        for (const QStringList &l : std::as_const(linhas))
            lista->addItem(m_forma.item(l));
    else
    {
        TFuncGerais::LimpaGrid(*StringGrid, m_forma.linhasIniciais);
        StringGrid->setRowCount(qMax(m_forma.linhasIniciais, int(linhas.size()) + 1));
        for (int i = 0; i < linhas.size(); ++i)
            StringGrid->setRows(i + 1, linhas[i]);
    }
    if (lblTotal)
        lblTotal->setText(m_forma.total + QString::number(linhas.size()));
    listaRecarregada();
    if (m_forma.desconectaAposLer)
        desconecta();
    return true;
}

void TCadastroSimples::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    const QList<QLineEdit *> campos = camposDaLinha();
    for (int c = 0; c < campos.size(); ++c)
        campos[c]->setText(StringGrid->Cells(c, row));
}

std::optional<qint64> TCadastroSimples::id() const
{
    bool ok = false;
    const qint64 n = edtId->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool TCadastroSimples::passo(const QString &local, const std::function<void()> &f)
{
    return janelas::passoBanco(this, {.local = local}, f);
}

bool TCadastroSimples::gravaComLog(const QString &local, const std::function<bool()> &muda,
                                   const std::function<ResultadoLog()> &log, ResultadoLog &resultado)
{
    return passo(local, [&] { resultado = dados().GravaComLog(muda, log); });
}

void TCadastroSimples::fimOperacao()
{
    Repouso();
    listaWidget()->setEnabled(true);
    recarregaLista();
    fechaConsultaCompartilhada(dados());
    desconecta();
}
