; A user program for the debugger's tests, loaded at 4000: a call followed
; by inline data (the callee steps its return address over the data), a
; plain call, a store into display memory, then a loop.

            ORG &4000
start:      SJP skip_data
            DB &12,&34          ; inline data, never executed
after_data: LDI A,&77
            SJP plain
after_plain: LDI A,&41
            STA (&7605)
            LDI A,&00
spin:       BCH spin

; Takes its return address, steps it over the two data bytes, returns there.
skip_data:  POP X
            INC X
            INC X
            PSH X
            RTN

plain:      PSH A
            LDI A,&01
            STA (&4100)
            POP A
            RTN
