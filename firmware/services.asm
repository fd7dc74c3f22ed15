; The services of the vector page, for user programs (VEJ (C0) ... VEJ (CC),
; or VMJ &C0 ...). Each keeps X, Y and U unless it returns something in
; them; A and the flags change. firmware/README.md documents them.

svc_clear:      EQU lcd_clear       ; VEJ (C0): blank the line, cursor to column 0
svc_print_char: EQU put_char        ; VEJ (C2): print character A
svc_print_hex:  EQU print_hex       ; VEJ (C4): print A as two hex digits
svc_wait_key:   EQU key_wait        ; VEJ (C6): wait for a key, its code in A
svc_print_text: EQU print_text      ; VEJ (CA): print the text at X up to a zero
svc_locate:     EQU lcd_locate      ; VEJ (CC): cursor to column A

; VEJ (C8): the time, in BCD: A seconds, XL minutes, XH hours, YL day,
; YH month, UL weekday (0 Sunday to 6 Saturday).
svc_read_clock:
            SJP clock_read
            LDA (CLOCK+1)
            STA XL
            LDA (CLOCK+2)
            STA XH
            LDA (CLOCK+3)
            STA YL
            LDA (CLOCK+4)
            ANI A,&0F
            STA UL
            SJP clock_month
            STA YH
            LDA (CLOCK)
            RTN

; A := the month of CLOCK in BCD (the chip counts it in binary, 1-12).
clock_month:
            LDA (CLOCK+4)
            AEX
            ANI A,&0F
            CPI A,10
            BCR month_done
            ADI A,5             ; C is set: 10-12 become 10-12 in BCD
month_done: RTN

; VEJ (CE): a beep of X hertz (0 is silence; above 4095, 4095) for Y
; milliseconds (above 8000, 8000). Keeps X, Y and U.
;
; A loop of exactly BEEP_LOOP cycles adds 8 X to a 16-bit phase and writes
; its top bit to the buzzer (port C bit 6, the other lines as they were):
; 8 X turns of 65536 take 65536 x 159 / 1300000 s, so the tone is X Hz
; within 0.2 %. The loop turns 8.1758 times a millisecond.
svc_beep:   PSH X
            PSH Y
            PSH U
            SJP beep
            POP U
            POP Y
            POP X
            RTN

beep:       LDA XH              ; the limits
            CPI A,&10
            BCR beep_hz_ok
            LDI XH,&0F
            LDI XL,&FF
beep_hz_ok: LDA YH
            CPI A,&1F
            BCR beep_ms_ok
            LDI YH,&1F
            LDI YL,&40
beep_ms_ok: LDA YH
            STA (BEEP_MS)
            LDA YL
            STA (BEEP_MS+1)
            ORA (BEEP_MS)
            BZR beep_turns
            RTN                 ; no time: nothing
; BEEP_N := 8 ms + ms/8 + ms/32 + ms/64 + ms/256 (8.1758 ms)
beep_turns: LDI A,0
            STA (BEEP_N)
            STA (BEEP_N+1)
            SJP beep_shl_y
            SJP beep_shl_y
            SJP beep_shl_y
            SJP beep_add_y      ; 8 ms
            LDA (BEEP_MS)
            STA YH
            LDA (BEEP_MS+1)
            STA YL
            SJP beep_shr_y
            SJP beep_shr_y
            SJP beep_shr_y
            SJP beep_add_y      ; ms/8
            SJP beep_shr_y
            SJP beep_shr_y
            SJP beep_add_y      ; ms/32
            SJP beep_shr_y
            SJP beep_add_y      ; ms/64
            SJP beep_shr_y
            SJP beep_shr_y
            SJP beep_add_y      ; ms/256
            SJP beep_shl_x      ; the phase step: 8 X
            SJP beep_shl_x
            SJP beep_shl_x
            LDA #(PORT_C)
            ANI A,&BF
            STA (BEEP_BASE)
            LDI YH,&80          ; the phase: the first turn starts the tone
            LDI YL,0
            LDA (BEEP_N)        ; U := turns - 1: LOP makes UL + 1 turns
            STA UH
            LDA (BEEP_N+1)
            STA UL
            DEC U
; 159 cycles a turn, the branch of LOP taken (the cycle counts on the right).
beep_loop:  REC                 ; 6
            LDA YL              ; 5
            ADC XL              ; 6
            STA YL              ; 5
            LDA YH              ; 5
            ADC XH              ; 6
            STA YH              ; 5
            ANI A,&80           ; 7
            SHR                 ; 9
            ORA (BEEP_BASE)     ; 13
            STA #(PORT_C)       ; 16
            NOP                 ; 13 x 5 = 65
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            LOP UL,beep_loop    ; 11
            LDA UH              ; 256 more turns, or the end
            BZS beep_end
            DEC A
            STA UH
            BCH beep_loop
beep_end:   LDA (BEEP_BASE)
            STA #(PORT_C)
            RTN

beep_shl_y: LDA YL
            SHL
            STA YL
            LDA YH
            ROL
            STA YH
            RTN

beep_shl_x: LDA XL
            SHL
            STA XL
            LDA XH
            ROL
            STA XH
            RTN

beep_shr_y: LDA YH
            SHR
            STA YH
            LDA YL
            ROR
            STA YL
            RTN

; BEEP_N += Y
beep_add_y: LDA YL
            REC
            ADC (BEEP_N+1)
            STA (BEEP_N+1)
            LDA YH
            ADC (BEEP_N)
            STA (BEEP_N)
            RTN
