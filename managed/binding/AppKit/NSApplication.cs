using System;

using Foundation;
using Kestavo.Bridging;

namespace AppKit {
	[NativeClass ("NSApplication")]
	public class NSApplication : NSResponder {
		static readonly IntPtr sharedApplication = Libobjc.sel_registerName ("sharedApplication");
		static readonly IntPtr @delegate = Libobjc.sel_registerName ("delegate");
		static readonly IntPtr setDelegate = Libobjc.sel_registerName ("setDelegate:");
		static readonly IntPtr run = Libobjc.sel_registerName ("run");
		static readonly IntPtr terminate = Libobjc.sel_registerName ("terminate:");

		// The application holds its delegate without a reference, and this peer may be remade:
		// the delegate's peer is kept alive here.
		static NSObject delegate_peer;

		protected internal NSApplication (IntPtr handle)
			: base (handle)
		{
		}

		public static NSApplication SharedApplication =>
			Runtime.GetNSObject<NSApplication> (Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSApplication"), sharedApplication));

		public NSObject Delegate {
			get {
				IntPtr native = Messaging.IntPtr_objc_msgSend (Handle, @delegate);
				NSObject kept = delegate_peer;
				return kept != null && kept.Handle == native ? kept : Runtime.GetNSObject<NSObject> (native);
			}
			set {
				Messaging.void_objc_msgSend_IntPtr (Handle, setDelegate, value == null ? IntPtr.Zero : value.Handle);
				delegate_peer = value;
			}
		}

		public void Run ()
		{
			Messaging.void_objc_msgSend (Handle, run);
		}

		public void Terminate (NSObject sender)
		{
			Messaging.void_objc_msgSend_IntPtr (Handle, terminate, sender == null ? IntPtr.Zero : sender.Handle);
		}
	}
}
