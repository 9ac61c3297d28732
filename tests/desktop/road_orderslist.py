#!/usr/bin/python3
"""The orders list: two orders another station stored (with plain SQL, as the search must find them
too; the new order window's own road enters one through the window), one settled with "Vyřízena!",
the other cancelled with "Stornována!" (each after its question naming the order); the filter window
beside the modal list stays usable and its states and its search box change what the grid shows;
"Objednat znovu" on the cancelled order stores a copy of it under the next number; "Tisk seznamu" opens
the list in the preview and returns to the list; closing the list closes the filter too."""
import datetime

import roads
from roads import FILTER, MAIN, ORDER, ORDER_COLUMNS, ORDER_TEXT, ORDERS, kvdesk
from kvdesk import RoadFailure, wait_for

SECOND = dict(ORDER, **{'Objednal:': 'Pavel Kříž', 'Iniciály:': 'PK', 'Dodavatel:': 'Kovo Jičín a.s.'})
SECOND_TEXT = 'Objednáváme šrouby M8.'
FIRST_NUMBER = roads.order_number_prefix() + '00001/JN'
SECOND_NUMBER = roads.order_number_prefix() + '00002/PK'


def stored_before(db):
    today = datetime.date.today()
    issued = today.isoformat() + ' 09:30:00.000'
    due = (today + datetime.timedelta(days=14)).isoformat() + ' 00:00:00.000'
    columns = [c for c in ORDER_COLUMNS if c]
    for number, values, text in ((FIRST_NUMBER, ORDER, ORDER_TEXT), (SECOND_NUMBER, SECOND, SECOND_TEXT)):
        stored = [v for c, v in zip(ORDER_COLUMNS, values.values()) if c]
        literals = ["'%s'" % v.replace("'", "''") for v in [number, issued, due] + stored + [text]]
        db.execute('INSERT INTO "Kalmorvaty" ("Cislo", "Datum", "Termin_dod", %s, "Text", "Vyrizena", "Stornovana") '
                   'VALUES (%s, 0, 0)' % (', '.join('"%s"' % c for c in columns), ', '.join(literals)))
    db.execute('UPDATE "System" SET "PosledniObj" = \'%s\'' % SECOND_NUMBER)


def shows(d, window, numbers, what):
    try:
        wait_for(lambda: sorted(roads.grid_numbers(d, window)) == sorted(numbers), what)
    except RoadFailure as e:
        raise RoadFailure('%s; the grid shows %r' % (e, roads.grid_numbers(d, window)))


def flags(d, number):
    rows = d.db.rows('SELECT "Vyrizena", "Stornovana", "Vyrizena_dne" FROM "Kalmorvaty" WHERE "Cislo" = \'%s\''
                     % number)
    v, s, when = rows[0]
    norm = lambda x: str(x).lower() in ('1', 't', 'true')  # noqa: E731
    return norm(v), norm(s), when


def settle(d, w, number, button, question, expected):
    roads.select_row(d, w, number)
    d.press(button, root=w)
    d.answer(d.message(question), 'Ano')
    d.wait_active(ORDERS)
    wait_for(lambda: flags(d, number)[:2] == expected, '%s to mark the order %s' % (button, number))
    when = flags(d, number)[2] or ''
    if not when.startswith(datetime.date.today().isoformat()):
        raise RoadFailure('the order %s was settled at %r, not today' % (number, when))


def road(d):
    first, second = FIRST_NUMBER, SECOND_NUMBER
    w = roads.open_orders_list(d)
    shows(d, w, [first, second], 'both open orders in the list')
    settle(d, w, first, 'Vyřízena!', 'Opravdu je objednávka číslo %s vyřízena?' % first, (True, False))
    settle(d, w, second, 'Stornována!', 'Opravdu chcete STORNOVAT objednávku číslo %s?' % second, (True, True))

    d.press('Filtr...', root=w)
    f = d.window(FILTER)
    d.press('Vyřízené objednávky', root=f, role_name='radio button')
    shows(d, w, [first], 'the completed order alone under "Vyřízené objednávky"')
    d.press('Stornované objednávky', root=f, role_name='radio button')
    shows(d, w, [second], 'the cancelled order alone under "Stornované objednávky"')
    d.press('Veškeré objednávky', root=f, role_name='radio button')
    shows(d, w, [first, second], 'both orders under "Veškeré objednávky"')
    search = d.find(f, 'text', 'Hledat')
    d.fill(search, 'SROUBY m8')
    shows(d, w, [second], 'the order of "šrouby M8" alone when searched without diacritics')
    d.fill(search, '')
    shows(d, w, [first, second], 'both orders again with the search box emptied')
    # The filter window may stand over the list's numbers: closed, it leaves the filter as applied.
    d.press('Zavřít', root=f)
    d.gone(FILTER)
    shows(d, w, [first, second], 'both orders still with the filter window closed')

    third = roads.order_number_prefix() + '00003/PK'
    roads.select_row(d, w, second)
    d.press('Objednat znovu', root=w)
    n = d.window(roads.NEW_ORDER)
    d.wait_active(roads.NEW_ORDER)
    roads.complete_order(d, n)
    roads.check_order(d, third, SECOND, SECOND_TEXT)
    if flags(d, second)[:2] != (True, True):
        raise RoadFailure('ordering %s again changed its state' % second)
    shows(d, w, [first, second, third], 'the order made again beside the old ones')

    d.press('Tisk seznamu', root=w)
    d.window('Seznam objednávek', seconds=40)
    d.wait_active('Seznam objednávek')
    d.press(roads.CLOSE_PREVIEW)
    d.gone('Seznam objednávek')
    d.wait_active(ORDERS)

    d.press('Zavřít', root=w)
    d.gone(ORDERS)
    d.gone(FILTER)
    d.wait_active(MAIN)


kvdesk.run(road, beforehand=stored_before)
