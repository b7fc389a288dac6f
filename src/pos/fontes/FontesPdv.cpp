/*
 * Finds where a store's PDV data lies and reads its coupon lines from files or from the database.
 * checa comes first: it validates the window's fields and returns a Fonte, whose gravacao and data
 * give the day's folder and whose codigo, data and pdv have the form leCupons joins into its key
 * prefix. leArquivo and leCupons both deliver plain text lines, which col, campo, valor and
 * mascara cut up and format. limpa, garante and enche then handle the grid that displays them.
 * Failures are mostly told to the user on the spot and returned as nullopt.
 */
#include "pos/fontes/FontesPdv.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/RecepcaoPdv.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>

namespace fontes
{
namespace
{
const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj, leitura, gravacao FROM lojas WHERE id_loja = :loja");
const QString SqlPdvs = QStringLiteral("SELECT id_loja, numpdv FROM pdv_loja WHERE id_loja = :loja");
// leCupons reads the two columns by position. The escape character named here must be the one
// db::prefixoLike puts before wildcards.
const QString SqlCupons = QStringLiteral("SELECT id_pk, reg FROM cupons WHERE id_pk LIKE :prefixo "
                                         "ESCAPE '\\' ORDER BY id_pk");
const QString TituloLoja = QStringLiteral("Loja");

// The n-th "|"-separated field of a packed answer ("|a|b|" -> 1 is a).
QString parte(const QString &tripa, int n)
{
    return tripa.section(u'|', n, n);
}
} // namespace

QString Fonte::pasta() const
{
    return recepcao::pastaDoDia(gravacao, data);
}

// The field checks run before the first database reading, and the local configuration comes last.
// Each refusal returns nullopt, so a caller never gets a half-filled Fonte.
std::optional<Fonte> checa(TFormBase *janela, janelas::Leituras &leituras, const Campos &campos, const Passos &passos)
{
    Fonte f;
    f.codigo = pos::lojaEscolhida(campos.lojas);
    if (f.codigo.isEmpty())
    {
        janela->Mensagem(QStringLiteral("Selecione a Loja"), TituloLoja);
        campos.lojas->setFocus();
        return std::nullopt;
    }
    if (!janela->meios().acessos.ChecaUsuLoja(f.codigo))
    {
        janela->Mensagem(pos::semPermissao(f.codigo), QStringLiteral("Seleção de Loja"));
        return std::nullopt;
    }
    const QString digitos = campos.pdv ? TFuncGerais::So_NumerosT(campos.pdv->text()) : QString();
    // An empty field and "0" both count as no PDV. Pdv::Exige stops there, Pdv::Nenhum skips the
    // test, and the remaining mode tells the user that every PDV will be shown and goes on.
    if (passos.pdv != Passos::Pdv::Nenhum && (digitos.isEmpty() || digitos.toLongLong() <= 0))
    {
        if (passos.pdv == Passos::Pdv::Exige)
        {
            janela->Mensagem(QStringLiteral("Informe o Nº do PDV"), QStringLiteral("PDV"));
            return std::nullopt;
        }
        janela->Mensagem(QStringLiteral("Todos os PDVs Serão Exibidos"), QStringLiteral("PDV"));
    }
    // An empty field gives "000" here, not an empty string; f.pdv is empty only when the window
    // has no PDV field.
    f.pdv = campos.pdv ? pdvDe(campos.pdv->text()) : QString();
    // Five characters or fewer count as no date, so "12/05" is refused.
    if (campos.data && campos.data->text().size() <= 5)
    {
        janela->Mensagem(QStringLiteral("Informe a Data"), QStringLiteral("Data"));
        return std::nullopt;
    }
    if (campos.data)
        f.data = dataInvertida(campos.data->text());
    // The caller's own check runs once the fields are accepted and before the database is touched.
    // Its refusal shows no message here.
    if (passos.aposData && !passos.aposData())
        return std::nullopt;

    const ResultadoBanco lida =
        leituras.acessoSql(SqlLoja, QStringLiteral("Loja"), {{QStringLiteral("loja"), f.codigo.toInt()}});
    const QString &loja = lida.resposta;
    if (!lida.achou())
    {
        janela->Mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados"), TituloLoja);
        janela->Mensagem(lida.erro, QStringLiteral("Err"));
        return std::nullopt;
    }
    // The positions follow the columns of SqlLoja, counted from 0, so a new column in the select
    // must go at the end.
    f.cnpj = parte(loja, 1);
    f.leitura = parte(loja, 2).trimmed();
    f.gravacao = parte(loja, 3).trimmed();
    if (campos.gravacao)
        campos.gravacao->setText(f.gravacao);
    // Without the local step the result carries no PDV list and no tef, and the CNPJ is not
    // compared.
    if (!passos.local)
        return f;

    // When the PDV list is not asked for, the store's own answer takes its place, both in f.pdvs
    // and as the argument of LeConfigPDV.
    const ResultadoBanco pdvs = passos.pdvLoja ? leituras.acessoSql(SqlPdvs, QStringLiteral("Pdv"),
                                                                    {{QStringLiteral("loja"), f.codigo.toInt()}})
                                               : lida;
    f.pdvs = pdvs.resposta;
    if (!pdvs.achou())
    {
        janela->Mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados PDVs"), TituloLoja);
        janela->Mensagem(pdvs.erro, QStringLiteral("Err"));
        return std::nullopt;
    }
    const auto config = TFuncGerais::LeConfigPDV(f.gravacao, f.pdvs);
    if (!config)
    {
        janela->Mensagem(passos.semConfig, TituloLoja);
        return std::nullopt;
    }
    const QString cnpjArquivo = parte(*config, 1);
    f.tef = parte(*config, 2);
    // Compared as exact text: a difference in punctuation or spaces is enough to refuse the store.
    if (cnpjArquivo != f.cnpj)
    {
        janela->Mensagem(QStringLiteral("Cnpj Arquivo Local ") + cnpjArquivo +
                             QStringLiteral(" e Cnpj Loja Selecionada ") + f.cnpj,
                         TituloLoja);
        janela->Mensagem(QStringLiteral("Somente Loja Local terá acesso"), TituloLoja);
        return std::nullopt;
    }
    return f;
}

QString pdvDe(const QString &texto)
{
    // Pads but does not cut: "7" gives "007", "1234" stays as it is and an empty text gives "000".
    return texto.trimmed().rightJustified(3, u'0');
}

QString dataInvertida(const QString &texto)
{
    return TFuncGerais::StrToDataInv(texto);
}

void entraData(TFormBase *janela, QLineEdit *campo)
{
    // A blank field is accepted so the user can leave it; an invalid date is cleared, and a valid
    // one is replaced by its normalized text.
    if (campo->text().trimmed().isEmpty())
        return;
    const auto data = recepcao::dataDigitada(campo->text());
    if (!data)
    {
        janela->Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        campo->clear();
        return;
    }
    campo->setText(*data);
}

void entraPdv(QLineEdit *campo)
{
    campo->setText(pdvDe(campo->text()));
}

QString col(const QString &linha, int a, int b)
{
    // a and b count from 1 and are both included: col(l, 3, 5) becomes mid(2, 3). A line that ends
    // earlier gives a shorter or empty text.
    return linha.mid(a - 1, b - a + 1);
}

Money valor(const QString &campo)
{
    return recepcao::valorDoCampo(campo);
}

QString mascara(Money v)
{
    return br::formatFloat(QStringLiteral("###,###,###0.00"), v);
}

QString mascara(const QString &campo)
{
    return mascara(valor(campo));
}

QString aposMarca(const QString &linha, const QString &marca, int n)
{
    const qsizetype i = linha.indexOf(marca);
    if (i < 0)
        return {};
    // n is the most the field can hold. With the mark "Sp.A " and n = 20, "Sp.A Ana Sp.B 2" first
    // gives "Ana Sp.B 2" and is then cut to "Ana".
    QString nome = linha.mid(i + marca.size(), n);
    // a shorter field ends where the next mark begins
    const qsizetype fim = nome.indexOf(QLatin1String(" Sp."));
    return (fim < 0 ? nome : nome.left(fim)).trimmed();
}

QString linhaDoCupom(const QString &idPk, const QString &reg)
{
    // Puts characters 23 to 27 of the key before the record.
    return idPk.mid(22, 5) + reg;
}

std::optional<QStringList> leArquivo(TFormBase *janela, const QString &pasta, const QString &nome, bool *faltou)
{
    *faltou = !carga::existe(pasta, nome);
    // The flag separates the two empty results: true means the file does not exist and nothing was
    // shown, false means it exists but could not be read and the user was told. The pointer is
    // written without a test, so it must not be null.
    if (*faltou)
        return std::nullopt;
    const QString caminho = carga::achaArquivo(pasta, nome);
    QString motivo;
    auto linhas = recepcao::leLinhas(caminho, &motivo);
    if (!linhas)
        janela->Mensagem(QStringLiteral("Não foi Possível Abrir o Arquivo ") + QDir::toNativeSeparators(caminho) +
                             QStringLiteral(" (em uso pelo PDV?)"),
                         QStringLiteral("Arquivo"));
    return linhas;
}

QStringList listaPasta(const QString &pasta, const QString &prefixo)
{
    QStringList out;
    const QDir dir(pasta);
    // The names come unsorted, hidden and system files included, and an empty prefix takes them
    // all.
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (n.startsWith(prefixo, Qt::CaseInsensitive))
            out << dir.filePath(n);
    return out;
}

std::optional<QStringList> leCupons(TFormBase *janela, janelas::Leituras &leituras, const QString &codigo,
                                    const QString &data, const QString &pdv, QStringList *registros)
{
    // the facade answers "EOF" also when the statement could not be opened; its failure tells them apart
    const ResultadoBanco r = leituras.acessoSql(SqlCupons, QStringLiteral("Cupom"),
                                                {{QStringLiteral("prefixo"), db::prefixoLike(codigo + data + pdv)}});
    if (!r)
    {
        janela->Mensagem(r.erro, QStringLiteral("Err"));
        return std::nullopt;
    }
    if (!r.achou())
    {
        janela->Mensagem(QStringLiteral("Não Encontrei Movimento no Banco de Dados"));
        return std::nullopt;
    }
    // Optional second form of the same rows: the packed records, which campo and campos can split.
    if (registros)
        *registros = r.linhas;
    QStringList linhas;
    linhas.reserve(r.linhas.size());
    // Walks again the shared query that acessoSql has just filled, so nothing may use that query
    // between the two.
    db::DbQuery &q = janela->meios().banco.compartilhada();
    // the columns of SqlCupons by position: no name look-up per row
    for (q.First(); !q.Eof(); q.Next())
        linhas << linhaDoCupom(q.Fields(0).AsString(), q.Fields(1).AsString());
    return linhas;
}

QString campo(const QString &registro, int n)
{
    return registro.section(u'|', n, n).trimmed();
}

QList<QStringView> campos(const QString &registro)
{
    // The views point into registro and are not trimmed; the string must outlive the list, so a
    // temporary must not be passed and kept.
    return QStringView(registro).split(u'|');
}

void limpa(StringGrid *grid, int linhas)
{
    // dropping the data rows empties them without a signal per cell
    grid->setRowCount(1);
    grid->setRowCount(linhas);
}

void garante(StringGrid *grid, int linha)
{
    // Grows the grid when needed and never shrinks it, so rows already filled stay.
    if (linha >= grid->RowCount())
        grid->setRowCount(linha + 1);
}

void enche(StringGrid *grid, int primeira, const QList<QStringList> &linhas)
{
    if (linhas.isEmpty())
        return;
    const int ultima = primeira + int(linhas.size()) - 1;
    // The rows are added before the signals are blocked, because the views must hear of the new
    // rows.
    garante(grid, ultima);
    StringGridModel *m = grid->gridModel();
    {
        const QSignalBlocker bloqueio(m);
        for (qsizetype i = 0; i < linhas.size(); ++i)
            grid->setRows(primeira + int(i), linhas[i]);
    }
    // One signal covers the whole block, sent after the blocker's scope has ended. Model rows
    // leave out the title row: three lines from grid row 1 end at grid row 3 and are announced as
    // model rows 0 to 2, so primeira must be at least 1.
    emit m->dataChanged(m->index(primeira - 1, 0), m->index(ultima - 1, grid->ColCount() - 1));
}
} // namespace fontes
