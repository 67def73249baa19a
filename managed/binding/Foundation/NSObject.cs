using System;
using System.Runtime.InteropServices;

using Kestavo.Bridging;

namespace Foundation {
	// Chooses the constructor that leaves the native initialisation to the derived class.
	public struct NSObjectFlag {
		public static readonly NSObjectFlag Empty;
	}

	// The managed peer of a native object. The native bridge reads and writes `handle` and
	// `flags` directly, by their field offsets: keep their names and types.
	[NativeClass ("NSObject")]
	public class NSObject : IDisposable {
		IntPtr handle;
		byte flags;

		[Flags]
		internal enum PeerFlags : byte {
			Disposed = 0x01,
			NativeFirst = 0x02,           // the native instance existed before this peer
			UnrecordedWrapper = 0x04,     // holds a reference, but is not the recorded peer
			HasManagedRef = 0x20,         // holds a native reference
		}

		public NSObject ()
		{
			InitializeWith (Selectors.Init);
		}

		public NSObject (NSCoder coder)
		{
			InitializeWith (Selectors.InitWithCoder, coder == null ? IntPtr.Zero : coder.Handle);
		}

		// The peer of an existing native object; takes a reference to it.
		public NSObject (IntPtr handle)
			: this (handle, false)
		{
		}

		// `alloced`: the caller's reference to the native object passes to this peer.
		protected NSObject (IntPtr handle, bool alloced)
		{
			if (handle == IntPtr.Zero)
				throw new ArgumentException ("A managed peer needs a native object.", nameof (handle));
			this.handle = handle;
			if (Runtime.TakeUnregisteredWrapperRequest ()) {
				flags |= (byte) (PeerFlags.UnrecordedWrapper | PeerFlags.HasManagedRef);
				if (!alloced)
					Messaging.void_objc_msgSend (handle, Selectors.Retain);
			} else {
				Runtime.CreateManagedRef (handle, this, !alloced);
			}
		}

		// For derived constructors that call InitializeWith themselves.
		protected NSObject (NSObjectFlag flag)
		{
		}

		~NSObject ()
		{
			ReleaseNativeReference ();
		}

		public IntPtr Handle => handle;

		internal byte PeerFlagBits => flags;

		// Native-first (the bridge made this peer for an existing instance and set `handle`):
		// the native superclass's initialiser runs once on it. Managed-first: a new instance of
		// the registered class is allocated, recorded, and initialised; its answer is the handle.
		protected void InitializeWith (IntPtr initialiser)
		{
			if (handle != IntPtr.Zero)
				InitializeNativeFirst (initialiser, IntPtr.Zero, false);
			else
				InitializeManagedFirst (initialiser, IntPtr.Zero, false);
		}

		protected void InitializeWith (IntPtr initialiser, IntPtr argument)
		{
			if (handle != IntPtr.Zero)
				InitializeNativeFirst (initialiser, argument, true);
			else
				InitializeManagedFirst (initialiser, argument, true);
		}

		// For initialisers whose second argument is an object that may be the new instance
		// itself (an owner, a delegate): its handle is read once the instance is allocated.
		protected void InitializeWith (IntPtr initialiser, IntPtr argument, NSObject objectArgument)
		{
			if (objectArgument == null)
				throw new ArgumentNullException (nameof (objectArgument));
			if (handle != IntPtr.Zero) {
				RecordNativeFirst ();
				var super = NativeSuper ();
				Messaging.IntPtr_objc_msgSendSuper_IntPtr_IntPtr (ref super, initialiser, argument, objectArgument.Handle);
				return;
			}
			AllocateAndRecord ();
			IntPtr allocated = handle;
			CompleteManagedFirst (allocated,
				Messaging.IntPtr_objc_msgSend_IntPtr_IntPtr (allocated, initialiser, argument, objectArgument.Handle));
		}

		void RecordNativeFirst ()
		{
			Runtime.CreateManagedRef (handle, this, false);
			flags = (byte) (flags & ~(byte) PeerFlags.HasManagedRef);
		}

		ObjCSuper NativeSuper ()
		{
			return new ObjCSuper {
				Receiver = handle,
				SuperClass = Runtime.FindNativeSuperclass (Libobjc.object_getClass (handle)),
			};
		}

		void InitializeNativeFirst (IntPtr initialiser, IntPtr argument, bool hasArgument)
		{
			// Recorded before the initialiser runs, so that messages it sends to the instance
			// find this peer instead of making another.
			// The bridge takes this peer's native reference after the constructor has run.
			RecordNativeFirst ();
			var super = NativeSuper ();
			if (hasArgument)
				Messaging.IntPtr_objc_msgSendSuper_IntPtr (ref super, initialiser, argument);
			else
				Messaging.IntPtr_objc_msgSendSuper (ref super, initialiser);
		}

		void InitializeManagedFirst (IntPtr initialiser, IntPtr argument, bool hasArgument)
		{
			AllocateAndRecord ();
			IntPtr allocated = handle;
			IntPtr answer = hasArgument
				? Messaging.IntPtr_objc_msgSend_IntPtr (allocated, initialiser, argument)
				: Messaging.IntPtr_objc_msgSend (allocated, initialiser);
			CompleteManagedFirst (allocated, answer);
		}

		// Recorded before the initialiser runs, so that messages it sends find this peer.
		void AllocateAndRecord ()
		{
			IntPtr cls = Runtime.GetClassHandle (GetType ());
			if (cls == IntPtr.Zero)
				throw new RuntimeException (RuntimeErrorCode.NoNativeClass,
					$"The type '{GetType ().FullName}' has no registered Objective-C class to make an instance of.");
			handle = Messaging.IntPtr_objc_msgSend (cls, Selectors.Alloc);
			Runtime.CreateManagedRef (handle, this, false);  // the allocation's reference is ours
		}

		void CompleteManagedFirst (IntPtr allocated, IntPtr answer)
		{
			if (answer == IntPtr.Zero) {
				IntPtr cls = Runtime.GetClassHandle (GetType ());
				// A failing initialiser releases the instance itself.
				handle = IntPtr.Zero;
				flags = (byte) PeerFlags.Disposed;
				GC.SuppressFinalize (this);
				throw new RuntimeException (RuntimeErrorCode.InitialiserReturnedNil,
					$"Could not initialise an instance of '{GetType ().FullName}': the native initialiser '{Libobjc.ClassName (cls)}' answered nil.");
			}
			if (answer != allocated) {
				// The initialiser replaced the instance and gave us the replacement's reference.
				handle = answer;
				Runtime.CreateManagedRef (answer, this, false);
			}
		}

		// The native instance is gone; this peer stands for nothing now.
		internal void OnNativeObjectDestroyed ()
		{
			handle = IntPtr.Zero;
			flags = (byte) ((flags & ~(byte) PeerFlags.HasManagedRef) | (byte) PeerFlags.Disposed);
			GC.SuppressFinalize (this);
		}

		public void Dispose ()
		{
			Dispose (true);
			GC.SuppressFinalize (this);
		}

		protected virtual void Dispose (bool disposing)
		{
			ReleaseNativeReference ();
		}

		void ReleaseNativeReference ()
		{
			if (handle == IntPtr.Zero || (flags & (byte) PeerFlags.HasManagedRef) == 0)
				return;
			IntPtr native = handle;
			bool unrecorded = (flags & (byte) PeerFlags.UnrecordedWrapper) != 0;
			// Asked before the release, which may free the native object.
			bool hasSlot = NativeBridge.bridge_class_is_user_type (Libobjc.object_getClass (native)) != 0;
			flags = (byte) ((flags & ~(byte) PeerFlags.HasManagedRef) | (byte) PeerFlags.Disposed);
			if (unrecorded)
				Messaging.void_objc_msgSend (native, Selectors.Release);
			else
				Runtime.ReleaseManagedRef (native, this);
			// An instance with a slot may live on and still point to this peer; others are done.
			if (handle == native && !hasSlot)
				handle = IntPtr.Zero;
		}

		// Sends the one-argument message on this thread's run loop once `delay` seconds have passed.
		public void PerformSelector (string selector, NSObject argument, double delay)
		{
			if (selector == null)
				throw new ArgumentNullException (nameof (selector));
			if (double.IsNaN (delay) || delay < 0)
				throw new ArgumentOutOfRangeException (nameof (delay), delay, "The delay must be zero or more seconds.");
			Messaging.void_objc_msgSend_IntPtr_IntPtr_Double (Handle, Selectors.PerformSelectorWithObjectAfterDelay,
				Libobjc.sel_registerName (selector), argument == null ? IntPtr.Zero : argument.Handle, delay);
		}

		// The conformsToProtocol: handler of native classes with managed peers.
		// The build places it at a fixed metadata row: keep this name and signature.
		public bool InvokeConformsToProtocol (IntPtr protocol)
		{
			return ConformsToProtocol (protocol);
		}

		// True for a protocol that one of the type's [NativeProtocol] interfaces names, or that the
		// native superclass adopts.
		public virtual bool ConformsToProtocol (IntPtr protocol)
		{
			if (protocol == IntPtr.Zero)
				return false;
			string name = Libobjc.ProtocolName (protocol);
			foreach (var implemented in GetType ().GetInterfaces ()) {
				var attribute = (NativeProtocolAttribute) Attribute.GetCustomAttribute (implemented, typeof (NativeProtocolAttribute), false);
				if (attribute != null && attribute.Name == name)
					return true;
			}
			if (handle == IntPtr.Zero)
				return false;
			var super = new ObjCSuper {
				Receiver = handle,
				SuperClass = Runtime.FindNativeSuperclass (Libobjc.object_getClass (handle)),
			};
			return Messaging.byte_objc_msgSendSuper_IntPtr (ref super, Selectors.ConformsToProtocol, protocol) != 0;
		}

		public override string ToString ()
		{
			return $"<{GetType ().FullName}: 0x{handle.ToInt64 ():x}>";
		}
	}
}
