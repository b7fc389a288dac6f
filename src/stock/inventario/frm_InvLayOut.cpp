/*
 * Maintains the stored layouts of collector files, with one window class serving both the
 * fixed-width and the delimited kind. The constructor runs montaFixo or montaDelimitado, which
 * create the fields and fill m_passos with functions for listing, picking, validating and saving.
 * The shared methods call those functions and need not know the kind, so m_passos must be filled
 * before any of them runs. pBotao holds the current state and decides what is enabled, whether
 * grid clicks count and what btnSalvarClick does.
 */
#include "stock/inventario/frm_InvLayOut.h"

#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/Coletor.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace inventario;

namespace
{
// Smallest number of grid rows, title row included, so a short list still shows blank lines.
constexpr int LinhasIniciaisLayout = 10;
const QString TituloLayOut = QStringLiteral("LayOut Coletor");

int digitosDe(const QLineEdit *e)
{
    // An empty field yields 0, which the checks below read as a position that is not used.
    return TFuncGerais::So_NumerosT(e->text()).toInt();
}
} // namespace

TfrmInvLayOut::TfrmInvLayOut(QWidget *parent, const janelas::MeiosJanela &m, TipoLayout tipo)
    : TCrudPadraoGrid(parent, m), m_delimitado(tipo == TipoLayout::Delimitado)
{
    mostraSoNaPrimeira();
    resize(m_delimitado ? 720 : 1080, 520);
    m_campos = new QGridLayout;
    layoutPrincipal()->insertLayout(1, m_campos);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    setMaxLength(edtNome, 30);
    edtNome->setMinimumWidth(220);
    poe(QStringLiteral("LayOut"), edtNome, 0, 0);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmInvLayOut::StringGridClick);
    if (m_delimitado)
        montaDelimitado();
    else
        montaFixo();
    // Comes after the branch above, so the fields and m_passos are complete by then.
    FormCreate();
}

TfrmInvLayOut::~TfrmInvLayOut() = default;

void TfrmInvLayOut::montaFixo()
{
    // One class serves two windows, so each variant registers its own name and sets its own object
    // name; FormShow checks access by the latter.
    forms::nomeia(this, QStringLiteral("TfrmInvLayOutTxt"));
    fixo = std::make_unique<CamposLayoutFixo>(this);
    // The functions stored below capture this reference, which stays good because the member fixo
    // owns the object.
    CamposLayoutFixo &f = *fixo;
    setObjectName(QStringLiteral("frmInvLayOutTxt"));
    setWindowTitle(QStringLiteral("Cadastro de LayOuts de Arquivos de Coletores"));
    // positions beside the name; the date format under it, followed by the date and collector positions
    const auto campos = f.camposLayout();
    // Fields 0 to 5 go beside the name in columns 1 to 6; field 6, the date format, starts the
    // second row at column 0.
    for (int i = 0; i < campos.size(); ++i)
        poe(campos[i].first, campos[i].second, i < 6 ? 0 : 1, i < 6 ? i + 1 : i - 6);
    m_campos->setColumnStretch(7, 1);
    StringGrid->setColCount(12);
    janelas::montaTitulos(StringGrid, {{" LauOyt", 220}, {" Ean Ini", 70}, {" Ean Fim", 70}, {" Qtd.Ini", 70},
                                       {" Qtd.Fim", 70}, {" Frac.Ini", 70}, {" Frac.Fim", 70}, {" Tipo Data", 100},
                                       {" Data Ini", 60}, {" Data Fim", 60}, {" Col. Ini", 60}, {" Col. Fim", 60}});
    m_passos.campos = {f.edtEanIni,      f.edtEanFim,  f.edtQtdIni,  f.edtQtdFim, f.edtFraIni, f.edtFraFim,
                       f.cmbFormatoData, f.edtDataIni, f.edtDataFim, f.edtColIni, f.edtColFim};
    m_passos.limpaNoNovo = f.posicoes();
    // The cells must follow the order of the titles above, since the clicou function reads them
    // back by column number.
    m_passos.linhas = [](InventarioSql &dados)
    {
        QList<QStringList> out;
        for (const LayoutFixoReg &r : dados.layoutsFixos())
        {
            const LayoutFixo &l = r.l;
            QStringList c{r.nome};
            for (int v : {l.iniEan, l.fimEan, l.iniQtd, l.fimQtd, l.iniFra, l.fimFra})
                c << QString::number(v);
            c << r.formatoTexto;
            for (int v : {l.iniData, l.fimData, l.iniCol, l.fimCol})
                c << QString::number(v);
            out << c;
        }
        return out;
    };
    m_passos.clicou = [this, &f](int linha)
    {
        const QList<QLineEdit *> pos = f.posicoes();
        // Grid column for each box of posicoes(), in the same order. Column 7 is left out because
        // it holds the format text, which goes to the combo.
        static const int colunas[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
        for (int i = 0; i < pos.size(); ++i)
            pos[i]->setText(StringGrid->Cells(colunas[i], linha));
        // numeroFormato counts from 1 and the combo from 0.
        f.cmbFormatoData->setCurrentIndex(numeroFormato(StringGrid->Cells(7, linha)) - 1);
    };
    m_passos.valida = [this, &f]
    {
        if (!nomeValido() || !nomeLivre() || !posicoesEmOrdem())
            return false;
        // Both date positions at zero mean that the file has no date. The format is then forced to
        // the seventh entry, whatever was picked, and the width check is skipped.
        if (digitosDe(f.edtDataIni) == 0 && digitosDe(f.edtDataFim) == 0)
        {
            f.cmbFormatoData->setCurrentIndex(6);
            return true;
        }
        // Both ends are included, so positions 7 to 12 give a width of 6, which must equal the
        // width of the chosen format.
        const int vao = digitosDe(f.edtDataFim) - digitosDe(f.edtDataIni) + 1;
        if (vao != larguraData(f.cmbFormatoData->currentIndex() + 1))
        {
            Mensagem(QStringLiteral("Número de Bytes incompatível com Formato da Data"));
            f.edtDataIni->setFocus();
            return false;
        }
        return true;
    };
    m_passos.grava = [this, &f](InventarioSql &dados) {
        dados.gravaLayout(pBotao, LayoutFixoReg{edtNome->text(), f.layoutDosCampos(), f.cmbFormatoData->currentText()});
    };
    // This variant adds the database's error text to the message; the delimited one shows a fixed
    // text.
    m_passos.falhaGravacao = [](const QString &erro) { return QStringLiteral("Sem Conexão ") + erro; };
}

void TfrmInvLayOut::montaDelimitado()
{
    forms::nomeia(this, QStringLiteral("TfrmInvLayOutDel"));
    delimitado = std::make_unique<CamposLayoutDelimitado>(this);
    CamposLayoutDelimitado &d = *delimitado;
    setObjectName(QStringLiteral("frmInvLayOutDel"));
    setWindowTitle(QStringLiteral("Cadastro de LayOuts de Arquivo de Coletores Delimitados"));
    lblAtencao = new QLabel(
        QStringLiteral(
            "ATENÇÃO: Se o primeiro caracter não for o Delimitador devemos contar a partir de ZERO e não UM."),
        this);
    lblAtencao->setStyleSheet(QStringLiteral("color: red"));
    // Column 0 already holds the layout name.
    int coluna = 1;
    for (const auto &[rotulo, w] : d.camposLayout())
        poe(rotulo, w, 0, coluna++);
    // Grid rows 0 and 1 hold the labels and fields, so row 2 is the first free one.
    m_campos->addWidget(lblAtencao, 2, 0, 1, 6);
    m_campos->setColumnStretch(5, 1);
    StringGrid->setColCount(5);
    janelas::montaTitulos(StringGrid, {{" LauOyt", 220}, {" Ean Pos", 70}, {" Qtd.Pos", 70}, {" Delimitador", 100},
                                       {" Separador Decimal", 120}});
    m_passos.campos = {d.edtPosEan, d.edtPosQtd, d.cmbDelimitador, d.cmbVirgPonto};
    m_passos.limpaNoNovo = {d.edtPosEan, d.edtPosQtd};
    m_passos.linhas = [](InventarioSql &dados)
    {
        QList<QStringList> out;
        for (const LayoutDelReg &r : dados.layoutsDelimitados())
            out << QStringList{r.nome, QString::number(r.l.posEan), QString::number(r.l.posQtd),
                               delimitadores().value(r.l.delimitador), separadoresDecimais().value(r.l.virgPonto)};
        return out;
    };
    m_passos.clicou = [this, &d](int linha)
    {
        d.edtPosEan->setText(StringGrid->Cells(1, linha));
        d.edtPosQtd->setText(StringGrid->Cells(2, linha));
        // The grid shows the option's text, and the digits in it give back the combo index. Text
        // without digits gives 0, and qBound keeps any other number within the entries that can be
        // picked.
        const int delimitador = TFuncGerais::So_NumerosT(StringGrid->Cells(3, linha)).toInt();
        const int separador = TFuncGerais::So_NumerosT(StringGrid->Cells(4, linha)).toInt();
        d.cmbDelimitador->setCurrentIndex(qBound(0, delimitador, 3));
        d.cmbVirgPonto->setCurrentIndex(qBound(0, separador, 1));
    };
    m_passos.valida = [this, &d]
    {
        if (!nomeValido())
            return false;
        // Compares the two texts, so leaving both positions blank is refused as well as giving
        // both the same one.
        if (d.edtPosEan->text() == d.edtPosQtd->text())
        {
            Mensagem(QStringLiteral("Informe a Posição da Quantidade Informada"), TituloLayOut);
            return false;
        }
        // Checked last, so the database is queried only when the typed values have passed.
        return nomeLivre();
    };
    m_passos.grava = [this, &d](InventarioSql &dados) {
        dados.gravaLayout(pBotao, LayoutDelReg{edtNome->text(), d.layoutDosCampos()});
    };
    m_passos.falhaGravacao = [](const QString &) { return janelas::SemConexao; };
}

void TfrmInvLayOut::poe(const QString &rotulo, QWidget *campo, int linha, int coluna)
{
    // Each logical row takes two grid rows, the label above its field: row 1 uses grid rows 2 and
    // 3.
    m_campos->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna);
    m_campos->addWidget(campo, linha * 2 + 1, coluna);
}

void TfrmInvLayOut::closeEvent(QCloseEvent *event)
{
    // Runs before the base handler so that the shared query and the connection are released first.
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

// Loads the list and shows its first layout, then checks the user's access and closes the window
// if it is refused.
void TfrmInvLayOut::FormShow()
{
    Repouso();
    preencheTabelaNoGrid();
    StringGrid->setRow(1);
    Clicou(1);
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmInvLayOut::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    // Makes Qt delete the window once the close is accepted, so no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Reloads the whole list from the database and returns whether the read worked. After a failure
// the list is empty, so the grid keeps its titles over blank rows.
bool TfrmInvLayOut::preencheTabelaNoGrid()
{
    TFuncGerais::DesenhaGrid(*StringGrid);
    const int colunas = StringGrid->ColCount();
    // The titles live in row 0 of the grid itself, so they are copied before the grid is cleared
    // and put back afterwards.
    QStringList titulos;
    for (int c = 0; c < colunas; ++c)
        titulos << StringGrid->Cells(c, 0);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisLayout);
    StringGrid->setRows(0, titulos);
    QList<QStringList> lista;
    const bool ok = janelas::passoBanco(this, janelas::semLeitura(),
                                        [&]
                                        {
                                            if (!janelas::conecta(this))
                                                throw janelas::erroSemConexao();
                                            InventarioSql dados(TFormBase::meios().banco.conexao());
                                            lista = m_passos.linhas(dados);
                                        });
    // One row is added for the titles: 3 layouts still give 10 rows, 12 give 13.
    StringGrid->setRowCount(qMax(LinhasIniciaisLayout, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid->setRows(i + 1, lista[i]);
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    return ok;
}

void TfrmInvLayOut::StringGridClick()
{
    // Outside the resting state a click is ignored, so it cannot overwrite values being typed.
    if (pBotao == janelas::Estado::Repouso)
        Clicou(StringGrid->Row());
}

void TfrmInvLayOut::Clicou(int linha)
{
    // Row 0 holds the titles and is never a layout. A blank row passes and empties the name, which
    // btnEditarClick and btnDeletarClick then refuse.
    if (linha < 1 || linha >= StringGrid->RowCount())
        return;
    edtNome->setText(StringGrid->Cells(0, linha));
    m_passos.clicou(linha);
}

bool TfrmInvLayOut::valida()
{
    return m_passos.valida();
}

void TfrmInvLayOut::Habilita()
{
    // The name can be typed only for a new layout. Deleting and the duplicate check identify a
    // layout by its name, so an edit leaves it fixed.
    edtNome->setEnabled(pBotao == janelas::Estado::Inclui);
    for (QWidget *w : m_passos.campos)
        w->setEnabled(true);
    // Locked so that the selection cannot move away from the layout being edited.
    StringGrid->setEnabled(false);
}

void TfrmInvLayOut::Desabilita()
{
    edtNome->setEnabled(false);
    for (QWidget *w : m_passos.campos)
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

void TfrmInvLayOut::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    // The state has to change before Habilita, which reads pBotao to decide whether the name can
    // be typed.
    MudaEstado(janelas::Estado::Inclui);
    edtNome->clear();
    for (QLineEdit *e : m_passos.limpaNoNovo)
        e->clear();
    Habilita();
    edtNome->setFocus();
}

void TfrmInvLayOut::btnEditarClick()
{
    // The same limit as in nomeValido: fewer than three characters means that no stored layout is
    // selected.
    if (edtNome->text().trimmed().size() <= 2)
    {
        Mensagem(QStringLiteral("Selecione um registro Válido"), TituloLayOut);
        Repouso();
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    if (!m_passos.campos.isEmpty())
        m_passos.campos.first()->setFocus();
}

void TfrmInvLayOut::btnDeletarClick()
{
    if (edtNome->text().trimmed().size() <= 2)
    {
        Mensagem(QStringLiteral("Selecione um registro Válido"), TituloLayOut);
        Repouso();
        return;
    }
    if (Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        // btnSalvarClick deletes only in this state, so it must be set before salva.
        MudaEstado(janelas::Estado::Exclui);
        salva();
    }
    else
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloLayOut);
    // Reached after a deletion, a failed one or a refusal alike: the window goes back to rest and
    // the list is read again.
    Repouso();
    preencheTabelaNoGrid();
}

bool TfrmInvLayOut::nomeValido()
{
    // The capitals are written back to the field, so the duplicate check and the save use the same
    // name. Trimming serves only to measure it: " AB " counts as two characters and is refused.
    edtNome->setText(edtNome->text().toUpper());
    if (edtNome->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Informe Corretamente um Nome para o LayOut"), TituloLayOut);
        return false;
    }
    return true;
}

bool TfrmInvLayOut::nomeLivre()
{
    // An edited layout already exists under its own name, so only a new one is checked.
    if (pBotao != janelas::Estado::Inclui)
        return true;
    bool existe = false;
    // an unread name counts as free, as it always did
    janelas::passoBanco(
        this, janelas::semLeitura(),
        [&]
        {
            if (!janelas::conecta(this))
                throw janelas::erroSemConexao();
            existe = InventarioSql(TFormBase::meios().banco.conexao()).existeLayout(m_delimitado, edtNome->text());
        });
    if (existe)
        Mensagem(QStringLiteral("LayOut Já Cadastrado"), QStringLiteral("Inclusão de LayOut"));
    return !existe;
}

bool TfrmInvLayOut::posicoesEmOrdem()
{
    const CamposLayoutFixo &f = *fixo;
    const QLineEdit *pares[][2] = {{f.edtEanIni, f.edtEanFim},
                                   {f.edtQtdIni, f.edtQtdFim},
                                   {f.edtFraIni, f.edtFraFim},
                                   {f.edtDataIni, f.edtDataFim},
                                   {f.edtColIni, f.edtColFim}};
    for (const auto &p : pares)
        if (digitosDe(p[1]) < digitosDe(p[0]))
        {
            Mensagem(QStringLiteral("Posição Final Maior que Inicial"), QStringLiteral("Inclusão de LayOut"));
            return false;
        }
    return true;
}

void TfrmInvLayOut::btnSalvarClick()
{
    // A deletion skips validation because it uses nothing but the name.
    if ((pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera) && !valida())
        return;
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera && pBotao != janelas::Estado::Exclui)
        return;
    if (!janelas::conecta(this))
        return;
    // only shown, in the window's own words
    const auto falha = [this](const db::DbError &e) -> janelas::Falha
    {
        return {.local = {},
                .texto = m_passos.falhaGravacao(janelas::textoErro(e)),
                .titulo = janelas::TituloConexao,
                .registra = false,
                .desconecta = false};
    };
    // After a failure the method returns without going to rest or reloading, so the state and the
    // typed values stay for another try.
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        InventarioSql dados(TFormBase::meios().banco.conexao());
                                        // The state picks the operation. For the other two states
                                        // pBotao is passed on to gravaLayout by the function that
                                        // the variant supplied.
                                        if (pBotao == janelas::Estado::Exclui)
                                            dados.apagaLayout(m_delimitado, edtNome->text());
                                        else
                                            m_passos.grava(dados);
                                    }))
        return;
    Mensagem(QStringLiteral("Registro Atualizado com sucesso"), QStringLiteral("Cadastro LayOut Coletores"));
    // pBotao was needed up to the write, so the return to rest comes only now; the reload then
    // shows what was stored.
    Repouso();
    preencheTabelaNoGrid();
}

void TfrmInvLayOut::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
}
