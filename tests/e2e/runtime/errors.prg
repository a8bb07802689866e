* Run-time faults of a generated program, one for each argument: "missing"
* opens a database file that is not there, "damaged" one that is not a
* database file, "hold" keeps ORDERS open for itself until a key, "inuse"
* opens ORDERS while another program holds it, "full" writes records
* into small/ until that disk is full.
PROCEDURE main(cFault)
  CLEAR
  @ 0, 0 SAY 'Opening the orders'
  DO CASE
    CASE cFault == 'missing'
      USE NOSUCH NEW
    CASE cFault == 'damaged'
      MEMOWRIT('BROKEN.dbf', REPLICATE('not a database file ', 20))
      USE BROKEN NEW
    CASE cFault == 'hold'
      DBCREATE('ORDERS', {{'ORDNO', 'N', 8, 0}})
      USE ORDERS EXCLUSIVE NEW
      @ 1, 0 SAY 'holding the orders'
      INKEY(0)
    CASE cFault == 'full'
      DBCREATE('small/BIG', {{'TEXT', 'C', 250, 0}})
      USE small/BIG NEW
      DO WHILE .t.
        APPEND BLANK
        REPLACE TEXT WITH REPLICATE('x', 250)
        COMMIT
      ENDDO
    CASE cFault == 'inuse'
      USE ORDERS SHARED NEW
      @ 1, 0 SAY 'the orders are open'
      INKEY(0)
  ENDCASE
RETURN
