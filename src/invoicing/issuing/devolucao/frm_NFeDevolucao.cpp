/*
 * Builds a supplier return from notes already received. Once prossegue accepts the supplier,
 * Btc4Click opens the note picker, attaches the chosen key and copies the marked items into the
 * grid. From then on eventFilter turns key presses into edits of the packing and quantity cells,
 * and Enter recomputes the row through the devolucao functions. PublicLinha and PublicColuna tell
 * these methods which cell is current, and estado.NfeRef is the source of the referenced keys
 * shown. Before issuing, conferePagamento recomputes every filled row again and copies the keys to
 * the note's fields.
 */
#include "invoicing/issuing/devolucao/frm_NFeDevolucao.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "invoicing/issuing/devolucao/RecalculoDevolucao.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/frm_ConsNFeFornec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmNFeDevolucao::NotaEscolhida TfrmNFeDevolucao::seletorRecepcao(TfrmNFeDevolucao *dono, const QString &cnpj,
                                                                   const QString &loja, const QString &razao)
{
    // A picker closed without a result comes back as an empty choice, which Btc4Click takes as no
    // key and no rows.
    return consulta::abre<TfrmConsNFeFornec>(dono, dono->m_faces,
                                             [&](TfrmConsNFeFornec &j) { j.pedeNotas(cnpj, razao, loja); })
        .value_or(NotaEscolhida{});
}

TfrmNFeDevolucao::SeletorNotas &TfrmNFeDevolucao::seletorNotas()
{
    // One selector is shared by all windows of this class. It is returned by reference, so an
    // assignment to it takes effect at the next click; an empty function makes Btc4Click return
    // without opening anything.
    static SeletorNotas seletor = &TfrmNFeDevolucao::seletorRecepcao;
    return seletor;
}

TfrmNFeDevolucao::TfrmNFeDevolucao(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeDevolucao"));
    setWindowTitle(QStringLiteral("Devolução a Fornecedores"));
    OnKeyPress(edt_CnpjFab, &TfrmNFeDevolucao::edt_CnpjFabKeyPress);
    pagamentoFixo({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Pagamento Parcelado")}, 0);
    Btc1->setText(QStringLiteral("Prossegue com Nota de Devolução"));
    // The longer button captions leave the hint less room: it wraps instead of widening the window.
    lbl_Dica->setWordWrap(true);
    m_cab->removeWidget(Btc1);
    m_cab->addWidget(Btc1, 3, 8, 1, 3);
    Btc4->setText(QStringLiteral("Consulta Últimas Notas do Fornec"));
    Btc4->setEnabled(false);
    Btc5->hide();
    Btc_EnviaReceita->setEnabled(false);
    edt_Referenciada = campoChaveReferenciada();
    edt_Referenciada->setReadOnly(true);
    TFormBase::setMaxLength(edt_Referenciada, 0);
    lblNotasAnexadas = new QLabel(QStringLiteral("Nº Notas Anexadas: "), this);
    lblNotasAnexadas->setObjectName(QStringLiteral("lblNotasAnexadas"));
    m_cab->addWidget(lblNotasAnexadas, 5, 5, 1, 3);

    // the item's id and description stay on the left
    Grid_Item->setFixedCols(2);
    // The grid is not editable by itself: typed keys reach the cells through this window's
    // eventFilter.
    Grid_Item->installEventFilter(this);
    connect(Grid_Item->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior)
            {
                // The position is recorded only after Grid_ItemSelectCell accepts it, so
                // PublicLinha and PublicColuna keep the last permitted cell while a refused move
                // is undone.
                bool pode = true;
                Grid_ItemSelectCell(Grid_Item->Col(), Grid_Item->Row(), pode);
                if (!pode)
                {
                    if (anterior.isValid())
                    {
                        // Without the blocker, moving back would signal another change and run
                        // this handler again from inside itself.
                        const QSignalBlocker bloqueio(Grid_Item->selectionModel());
                        Grid_Item->setCurrentIndex(anterior);
                    }
                    return;
                }
                PublicLinha = Grid_Item->Row();
                PublicColuna = Grid_Item->Col();
            });
}

TfrmNFeDevolucao::~TfrmNFeDevolucao() = default;

TEmissaoSaida::Perfil TfrmNFeDevolucao::perfil() const
{
    Perfil p{QStringLiteral("D"),
             QStringLiteral("Devolução"),
             QStringLiteral("Devolução"),
             QStringLiteral("NFe de Devolução"),
             QStringLiteral("< NFe de Devolução a Fornecedores >"),
             10,
             82};
    p.infNfe = QStringLiteral("4");
    return p;
}

// Step A, after the sale window's opening.
void TfrmNFeDevolucao::aoAbrir()
{
    // Attached keys and installments are emptied at opening, and the grid stays disabled until
    // Btc4Click has run the picker.
    estado.NfeRef.clear();
    estado.Parc2.clear();
    Grid_Item->setEditable(false);
    Grid_Item->setEnabled(false);
}

bool TfrmNFeDevolucao::testaCnpj(const QString &texto)
{
    if (!Testa_Cnpj(texto))
        return false;
    // The name is copied only after a successful lookup; a failed one leaves the field as it was.
    edt_RazaoFab->setText(PdRazao);
    return true;
}

// Step C.
void TfrmNFeDevolucao::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13) || enviando())
        return;
    if (!testaCnpj(edt_CnpjFab->text()))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        DesativaAguarde();
    }
    pCNPJDestinatario = edt_CnpjFab->text();
}

bool TfrmNFeDevolucao::Validacoes()
{
    if (testaCnpj(edt_CnpjFab->text()))
        return true;
    edt_CnpjFab->setFocus();
    return false;
}

// Step D: any regime returns goods.
bool TfrmNFeDevolucao::prossegue()
{
    tomaLoja();
    if (!validaDestinatario())
        return false;
    Mensagem(QStringLiteral("ATENÇÃO: Selecione Itens através de Últimas Notas Fornecedor"),
             QStringLiteral("Seleção de Itens p/ Devolução"));
    // The supplier is locked from here on, so later picks search the notes of the same CNPJ. The
    // charge fields close with it.
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1,
                                                       btnConsulta, edt_CnpjFab})
        w->setEnabled(false);
    Habilita();
    Btc4->setEnabled(true);
    Btc_EnviaReceita->setEnabled(true);
    return true;
}

void TfrmNFeDevolucao::Btc1Click()
{
    TEmissaoSaida::Btc1Click();
    // The base step returns no result. Btc4 is enabled only in prossegue, so its state tells
    // whether the step was accepted.
    if (Btc4->isEnabled())
        Btc4->setFocus();
}

// A key is attached once, whatever number of times its note is picked: picking A, B and A again
// returns 1, 2 and 2.
int TfrmNFeDevolucao::Busca_NFeRef(const QString &chave)
{
    if (!estado.NfeRef.contains(chave))
        estado.NfeRef << chave;
    reescreveChaves();
    return int(estado.NfeRef.size());
}

// The field is rebuilt from the list rather than appended to, so the two cannot drift apart. Each
// key is followed by a space, the last one too.
void TfrmNFeDevolucao::reescreveChaves()
{
    QString texto;
    for (const QString &c : std::as_const(estado.NfeRef))
        texto += c + u' ';
    edt_Referenciada->setText(texto);
}

// A row is free when its quantity cell, column 3, is empty. The caller must fill that cell before
// asking again, or the same row is returned twice. With no free row, one is added at the end.
int TfrmNFeDevolucao::BuscaItem()
{
    for (int i = 1; i < Grid_Item->RowCount(); ++i)
        if (Grid_Item->Cells(3, i).isEmpty())
            return i;
    Grid_Item->setRowCount(Grid_Item->RowCount() + 1);
    return Grid_Item->RowCount() - 1;
}

// Step L.
void TfrmNFeDevolucao::Btc4Click()
{
    if (enviando())
        return;
    if (cb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma Loja por Gentileza"), QStringLiteral("Seleção de Loja p/Emissão"));
        return;
    }
    // The store code is the text before the first dash: "12-Centro" gives "12".
    const QString loja = cb_Loja->currentText().section(u'-', 0, 0);
    if (edt_CnpjFab->text().size() <= 10)
    {
        Mensagem(QStringLiteral("Informe o Fornecedor"), QStringLiteral("Consulta NF do Fornecedor"));
        return;
    }
    if (!seletorNotas())
        return;
    const NotaEscolhida escolha =
        seletorNotas()(this, TFuncGerais::So_NumerosT(edt_CnpjFab->text()), loja, edt_RazaoFab->text());
    const QString chave = escolha.chave.trimmed();
    if (!chave.isEmpty())
        lblNotasAnexadas->setText(QStringLiteral("Nº Notas Anexadas:") + QString::number(Busca_NFeRef(chave)));
    // Closing the picker without a note keeps the keys already attached, and the field shows them all.
    reescreveChaves();
    // Items go into free rows, so those of a second note join the rows already there instead of
    // replacing them. The copy stops at the shorter of the source row and the grid's columns.
    for (const QStringList &origem : escolha.linhas)
    {
        const int alvo = BuscaItem();
        for (int c = 0; c < origem.size() && c < Grid_Item->ColCount(); ++c)
            Grid_Item->setCells(c, alvo, origem.at(c));
    }
    SomaGrade(*Grid_Item);
    Grid_Item->setEnabled(true);
    // Opens the key handling in eventFilter, which until now let every key pass to the base class.
    m_digitavel = true;
    Grid_Item->setFocus();
    if (Grid_Item->RowCount() > 1)
    {
        Grid_Item->setRow(1);
        Grid_Item->setCol(3);
    }
}

// Step M.
void TfrmNFeDevolucao::Grid_ItemSelectCell(int coluna, int linha, bool &podeSelecionar)
{
    // Only packing (2) and quantity (3) may be entered, and not in the heading row.
    podeSelecionar = coluna >= 2 && coluna <= 3 && linha >= 1;
}

// Edits the current cell's text one key at a time. Key is cleared on every path, so no typed
// character is left for other handling.
void TfrmNFeDevolucao::Grid_ItemKeyPress(QChar &Key)
{
    const auto desce = [this]
    {
        if (Grid_Item->Row() + 1 < Grid_Item->RowCount())
            Grid_Item->setRow(Grid_Item->Row() + 1);
    };
    if (PublicLinha == 0)
    {
        Key = QChar();
        desce();
        return;
    }
    // A row without a description holds no item, so whatever is typed there is wiped.
    if (Grid_Item->Cells(1, PublicLinha).trimmed().isEmpty())
    {
        Key = QChar();
        Grid_Item->setCells(PublicColuna, PublicLinha, QString());
        return;
    }
    QString celula = Grid_Item->Cells(PublicColuna, PublicLinha);
    if (Key == u'.')
        Key = u',';
    if (Key == u',')
    {
        if (!celula.contains(u','))
            Grid_Item->setCells(PublicColuna, PublicLinha, celula + Key);
        Key = QChar();
        return;
    }
    if (Key.isDigit() || Key == QChar(8))
    {
        // The first digit or Backspace after Enter starts the number afresh: on a cell showing
        // "12", typing 5 gives "5", and a further 0 gives "50".
        if (!PublicEntrada)
        {
            PublicEntrada = true;
            celula.clear();
        }
        if (Key == QChar(8))
            celula.chop(1);
        else
        {
            const qsizetype virgula = celula.indexOf(u',');
            // At most three decimals are taken: "1,25" accepts one more digit, "1,255" ignores it.
            if (virgula < 0 || celula.size() - virgula - 1 < 3)
                celula += Key;
        }
        Grid_Item->setCells(PublicColuna, PublicLinha, celula);
        Key = QChar();
        return;
    }
    if (Key == QChar(13))
    {
        PublicEntrada = false;
        // Units of zero leave the row's old value and taxes in place without a message here;
        // conferePagamento meets the same case before issuing and stops.
        if (PublicLinha >= 1)
            RecalculaLinha();
        desce();
    }
    Key = QChar();
}

bool TfrmNFeDevolucao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid_Item && event->type() == QEvent::KeyPress && m_digitavel && !enviando())
    {
        auto *k = static_cast<QKeyEvent *>(event);
        QChar tecla;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            tecla = QChar(13);
        else if (k->key() == Qt::Key_Backspace)
            tecla = QChar(8);
        else if (!k->text().isEmpty() && k->text().at(0).isPrint())
            tecla = k->text().at(0);
        // Keys without a printable character, such as the arrows and Tab, go on to the base class,
        // so the grid can still be navigated.
        if (!tecla.isNull())
        {
            Grid_ItemKeyPress(tecla);
            return true;
        }
    }
    return TEmissaoSaida::eventFilter(watched, event);
}

bool TfrmNFeDevolucao::RecalculaLinha()
{
    // Rows are exchanged as a whole list: the calculation works on a copy, and the grid is written
    // only on success.
    QStringList linha = Grid_Item->Rows(PublicLinha);
    if (!devolucao::RecalculaLinha(linha))
        return false;
    Grid_Item->setRows(PublicLinha, linha);
    return true;
}

// The row argument is ignored: the row worked on is the one in PublicLinha.
bool TfrmNFeDevolucao::RecalculaImpostos(Money units, Money value, int)
{
    QStringList linha = Grid_Item->Rows(PublicLinha);
    if (!devolucao::RecalculaImpostos(units, value, linha))
        return false;
    Grid_Item->setRows(PublicLinha, linha);
    return true;
}

// Step I: every row recomputed from its cost and units, no installments, the chosen notes referenced.
bool TfrmNFeDevolucao::conferePagamento()
{
    Public_Recebimento = cb_Pg->currentIndex() == 0 ? 0 : 1;
    for (int i = 1; i < Grid_Item->RowCount(); ++i)
    {
        if (Grid_Item->Cells(0, i).trimmed().isEmpty())
            continue;
        // RecalculaLinha works on PublicLinha, so the loop has to move it to each row in turn. On
        // a refusal it stays on the row that needs a quantity, where the cursor is also placed.
        PublicLinha = i;
        if (!RecalculaLinha())
        {
            Mensagem(QStringLiteral("Informe a Quantidade do Item"), QStringLiteral("Quantidade Devolvida"));
            Grid_Item->setRow(i);
            Grid_Item->setFocus();
            return false;
        }
    }
    // Summed after the loop, so the totals include rows whose quantity was changed without a
    // closing Enter.
    SomaGrade(*Grid_Item);
    SomaGrade2(*Grid_Item);
    SomaGrade(*Grid_Item);
    estado.Parc2.clear();
    if (!Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?")))
        return false;
    // The field is refreshed from the list before it is copied, so both destinations get the same
    // complete set of keys.
    reescreveChaves();
    edt_NFeReferenciada->setText(edt_Referenciada->text());
    m_refNfe = edt_Referenciada->text();
    return true;
}

bool TfrmNFeDevolucao::antesDeEnviar()
{
    return Confirma(QStringLiteral("Podemos Enviar para Receita ?"));
}
