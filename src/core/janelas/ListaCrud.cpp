#include "core/janelas/ListaCrud.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Crud_PadraoGrid.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace janelas
{
ListaCrud::ListaCrud(TCrudPadrao &janela, Forma forma) : m_janela(janela), m_forma(std::move(forma))
{
    const bool propria = m_forma.grade != nullptr;
    if (propria)
        m_grade = m_forma.grade;
    else if (m_forma.colunas.isEmpty())
    {
        m_caixa = new QListWidget(&janela);
        QObject::connect(m_caixa, &QListWidget::itemClicked, &janela, [this] { clica(); });
    }
    else
    {
        m_grade = m_forma.gradeDeCadastro ? TCrudPadraoGrid::novaGrade(&janela) : new ::StringGrid(&janela);
        m_grade->setColCount(int(m_forma.colunas.size()));
    }
    if (m_grade)
        QObject::connect(m_grade, &QAbstractItemView::clicked, &janela, [this] { clica(); });
    if (!m_forma.total.isEmpty())
        m_total = new QLabel(&janela);
    if (!m_forma.aoLado && !propria)
        janela.layoutPrincipal()->addWidget(widget(), 1);
    if (m_total)
        janela.layoutPrincipal()->addWidget(m_total);
}

QWidget *ListaCrud::widget() const
{
    return m_caixa ? static_cast<QWidget *>(m_caixa) : static_cast<QWidget *>(m_grade);
}

void ListaCrud::exibida()
{
    if (!m_forma.aCadaExibicao && m_mostrada)
        return;
    m_mostrada = true;
    mostra();
}

bool ListaCrud::confere()
{
    if (m_forma.acesso)
        return m_forma.acesso();
    return janelas::conecta(&m_janela) &&
           m_janela.meios().acessos.AcessoPerfil(m_janela.objectName(), m_janela.windowTitle());
}

void ListaCrud::recusa()
{
    if (m_forma.fechaDepois)
        QTimer::singleShot(0, &m_janela, &QWidget::close);
    else
        m_janela.close();
}

void ListaCrud::mostra()
{
    if (m_forma.confereAntes && !confere())
        return recusa();
    m_janela.Repouso();
    if (m_forma.aoMostrar)
        m_forma.aoMostrar();
    if (m_grade && !m_forma.colunas.isEmpty())
        inicializaGrade();
    recarrega();
    if (!m_forma.confereAntes && !confere())
        return recusa();
    if (m_forma.aposAcesso)
        m_forma.aposAcesso();
}

void ListaCrud::fecha()
{
    if (m_forma.aoFechar)
        return m_forma.aoFechar();
    liberaConsultaCompartilhada(m_janela.meios().banco);
    m_janela.setAttribute(Qt::WA_DeleteOnClose);
}

void ListaCrud::inicializaGrade()
{
    if (m_forma.desenhaGrade)
        TFuncGerais::DesenhaGrid(*m_grade);
    TFuncGerais::LimpaGrid(*m_grade, m_forma.linhas);
    for (int c = 0; c < m_forma.colunas.size(); ++c)
    {
        m_grade->setCells(c, 0, m_forma.colunas[c].titulo);
        m_grade->setColWidth(c, m_forma.colunas[c].largura);
    }
}

bool ListaCrud::recarrega()
{
    if (m_caixa)
        m_caixa->clear();
    QList<QStringList> linhas;
    const bool conectou = m_forma.conecta ? m_forma.conecta() : janelas::conecta(&m_janela);
    if (!conectou || !janelas::passoBanco(&m_janela, m_forma.falha, [&] { linhas = m_forma.le(); }))
        return false;
    if (m_caixa)
        for (const QStringList &l : std::as_const(linhas))
            m_caixa->addItem(m_forma.item(l));
    else
    {
        const int n = int(linhas.size());
        TFuncGerais::LimpaGrid(*m_grade, m_forma.linhas);
        m_grade->setRowCount(m_forma.sobra ? n + m_forma.linhas : qMax(m_forma.linhas, n + 1));
        for (int i = 0; i < n; ++i)
            m_grade->setRows(i + 1, linhas[i]);
    }
    if (m_total)
        m_total->setText(m_forma.total + QString::number(linhas.size()));
    if (m_forma.recarregada)
        m_forma.recarregada();
    if (m_forma.desconectaAposLer)
        m_janela.meios().banco.Desconecta();
    return true;
}

void ListaCrud::clica()
{
    if (m_forma.aoClicar)
        return m_forma.aoClicar();
    if (!m_grade)
        return;
    const int row = m_grade->Row();
    if (!m_forma.camposDaLinha)
    {
        if (row < 1)
            return;
        m_janela.Public_Chave = row;
        m_janela.Transfere();
        return;
    }
    if (row < 1 || row >= m_grade->RowCount())
        return;
    const QList<QLineEdit *> campos = m_forma.camposDaLinha();
    for (int c = 0; c < campos.size(); ++c)
        campos[c]->setText(m_grade->Cells(c, row));
}

void ListaCrud::fimOperacao()
{
    m_janela.Repouso();
    widget()->setEnabled(true);
    recarrega();
    fechaConsultaCompartilhada(m_janela.meios().banco);
    m_janela.meios().banco.Desconecta();
}
} // namespace janelas
